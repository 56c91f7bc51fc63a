#pragma once

#include "model/box/box_adapters.h"
#include "model/records/entity_record_adapter.h"

#include <QVarLengthArray>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>

// How one record of the store is laid out in its encoding, read from the
// record's own schema: its type byte, its field count, and the members the
// caller names in the order of their stored indexes. Building it refuses a
// schema that does not hold exactly the named members, each stored plainly
// and nested as the caller expects: bytes written by this layout must be
// the ones the record's adapter writes.
struct RecordLayout {
    struct Member {
        const char* name;
        // The record type a nested member is stored as; none for a plain one.
        std::optional<std::type_index> nested = std::nullopt;
    };
    struct Field {
        quint8 index;
        int member; // its place in the caller's list
    };

    quint8 typeByte = 0;
    quint8 fieldCount = 0;
    QVarLengthArray<Field, 24> fields; // ascending index

    template <class R>
    static RecordLayout of(const BoxAdapters& adapters, std::initializer_list<Member> members)
    {
        const auto* adapter = dynamic_cast<const EntityRecordAdapter<R>*>(adapters.forTypeId(R::typeId));
        if (!adapter)
            throw std::logic_error("no entity adapter for record type " + std::to_string(R::typeId));
        const RecordSchema& schema = adapter->schema();
        const auto fail = [&schema](const char* why, const char* name) {
            return std::logic_error(schema.name.toStdString() + ": " + why + " " + name);
        };
        if (schema.fields.size() != qsizetype(members.size()) || members.size() > 255)
            throw fail("holds another number of fields than", "the layout");
        RecordLayout layout;
        layout.typeByte = quint8(BoxAdapters::kRecordTypeByteBase + R::typeId);
        layout.fieldCount = quint8(members.size());
        int place = 0;
        for (const Member& member : members) {
            const auto field = std::find_if(schema.fields.begin(), schema.fields.end(),
                [&member](const RecordField& f) { return qstrcmp(f.name, member.name) == 0; });
            if (field == schema.fields.end())
                throw fail("has no field", member.name);
            if (field->rule != RecordField::Rule::Plain || field->index < 0 || field->index > 255)
                throw fail("stores otherwise the field", member.name);
            const std::optional<std::type_index> nested =
                field->nested ? std::optional(field->nested->recordType()) : std::nullopt;
            if (nested != member.nested)
                throw fail("nests otherwise the field", member.name);
            layout.fields.append(Field{quint8(field->index), place++});
        }
        std::sort(layout.fields.begin(), layout.fields.end(),
            [](const Field& a, const Field& b) { return a.index < b.index; });
        // A member named twice would leave a field of the schema unwritten.
        const auto twice = std::adjacent_find(layout.fields.begin(), layout.fields.end(),
            [](const Field& a, const Field& b) { return a.index == b.index; });
        if (twice != layout.fields.end())
            throw fail("is given twice the field at", std::to_string(twice->index).c_str());
        return layout;
    }
};
