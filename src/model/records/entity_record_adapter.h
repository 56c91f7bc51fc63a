#pragma once

#include "model/box/box_adapter.h"
#include "model/box/box_error.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/records/record_field.h"
#include "model/records/record_values.h"

#include <QVarLengthArray>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Writes and reads record R (a StoredRecord of an entity) by its schema:
// a field count, then each stored field as its index and its value, in
// ascending index order. Fields are found in the entity by name through the
// entity's own field list; fields the schema leaves out read back blank.
template <class R>
class EntityRecordAdapter final : public BoxAdapter {
public:
    using Entity = typename R::Entity;

    explicit EntityRecordAdapter(RecordSchema schema) : m_schema(std::move(schema))
    {
        // Which stored field each entity field is, by its place in the
        // entity's field list, and how a value is read into it; looked up
        // once instead of by name per record.
        Entity::fields(m_blank, [this](const char* name, const auto& member) {
            using M = std::decay_t<decltype(member)>;
            const RecordField* field = find(name);
            if (field && field->rule != RecordField::Rule::WrittenBlank)
                m_rules.push_back(ruleFor<M>(m_byPosition.size(), *field));
            m_byPosition.push_back(field);
            m_readers.push_back([](BoxReader& reader, void* to, const RecordField& field) {
                return RecordValues::readMember(reader, *static_cast<M*>(to), field);
            });
            m_blankers.push_back([](void* to, const void* blank) {
                *static_cast<M*>(to) = *static_cast<const M*>(blank);
            });
            m_blankMembers.push_back(&member);
            m_offsets.push_back(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&m_blank));
        });
        for (const RecordField& field : m_schema.fields)
            m_maxIndex = std::max(m_maxIndex, field.index);
        // The entity field each index is read into; none for a field that
        // is always read back blank.
        m_positionOf.assign(std::size_t(m_maxIndex) + 1, -1);
        for (std::size_t position = 0; position < m_byPosition.size(); ++position) {
            const RecordField* field = m_byPosition[position];
            if (field && field->rule != RecordField::Rule::WrittenBlank)
                m_positionOf[std::size_t(field->index)] = int(position);
        }
    }
    // Holds pointers into its own blank entity.
    EntityRecordAdapter(const EntityRecordAdapter&) = delete;
    EntityRecordAdapter& operator=(const EntityRecordAdapter&) = delete;

    int typeId() const override { return R::typeId; }
    std::type_index recordType() const override { return typeid(R); }
    QString typeName() const override { return m_schema.name; }
    const RecordSchema& schema() const { return m_schema; }

    void write(BoxWriter& writer, const BoxRecord& record) const override
    {
        const Entity& entity = record.as<R>()->entity;
        // By index, so that they are written in ascending index order; an
        // array rather than a map: a catalogue writes tens of thousands.
        QVarLengthArray<BoxValue, 24> values(m_maxIndex + 1);
        QVarLengthArray<bool, 24> present(m_maxIndex + 1);
        std::fill(present.begin(), present.end(), false);
        std::size_t count = 0;
        const auto put = [&](int index, BoxValue value) {
            if (!present[index]) {
                present[index] = true;
                ++count;
            }
            values[index] = std::move(value);
        };
        forEachStored(entity, [&](const RecordField* field, const auto& member) {
            if (!field)
                return;
            using M = std::decay_t<decltype(member)>;
            if (field->rule == RecordField::Rule::WrittenBlank) {
                put(field->index, RecordValues::encode(M{}, *field));
                return;
            }
            if constexpr (RecordValues::IsOptional<M>::value) {
                if (field->rule == RecordField::Rule::Required && !member)
                    throw BoxError(QStringLiteral("Cannot write %1: field %2 (%3) needs a value.")
                                       .arg(m_schema.name)
                                       .arg(field->index)
                                       .arg(QLatin1String(field->name)));
            }
            put(field->index, RecordValues::encode(member, *field));
        });
        if (count != std::size_t(m_schema.fields.size()))
            throw std::logic_error("record schema names a field the entity does not have");
        writer.writeByte(quint8(count));
        for (int index = 0; index <= m_maxIndex; ++index) {
            if (!present[index])
                continue;
            writer.writeByte(quint8(index));
            writer.writeValue(values[index]);
        }
    }

    BoxRecord read(BoxReader& reader) const override
    {
        // Read in place: a catalogue reads tens of thousands of records.
        auto record = std::make_shared<R>();
        readInto(reader, &record->entity);
        return BoxRecord::held<R>(std::move(record));
    }

    // Each stored value goes straight into its member; then the rules for
    // missing values and values of another kind, in the entity's field
    // order, exactly as if all pairs had been read into a table first.
    void readInto(BoxReader& reader, void* out) const override
    {
        using RecordValues::FieldRead;
        char* const base = static_cast<char*>(out);
        QVarLengthArray<FieldRead, 24> reads(m_maxIndex + 1);
        std::fill(reads.begin(), reads.end(), FieldRead::Absent);

        const int pairs = reader.readByte();
        for (int i = 0; i < pairs; ++i) {
            const int index = reader.readByte();
            const int position = index <= m_maxIndex ? m_positionOf[std::size_t(index)] : -1;
            if (position < 0) {
                reader.readValue();
                continue;
            }
            const auto p = std::size_t(position);
            void* const member = base + m_offsets[p];
            const FieldRead read = m_readers[p](reader, member, *m_byPosition[p]);
            // A later pair of an index replaces an earlier one, a null too.
            if (read == FieldRead::Null && (reads[index] == FieldRead::Value || reads[index] == FieldRead::OtherKind))
                m_blankers[p](member, m_blankMembers[p]);
            reads[index] = read;
        }

        for (const MemberRule& rule : m_rules) {
            const FieldRead read = reads[rule.field->index];
            if (read == FieldRead::Value)
                continue;
            if (read == FieldRead::OtherKind)
                throw otherKind(*rule.field);
            if (rule.onNull == OnNull::Fail)
                throw missing(*rule.field);
            if (rule.onNull == OnNull::Clear)
                rule.clear(base + m_offsets[rule.position]);
        }
    }

    // The same walk as read, over the values' shapes.
    void check(BoxReader& reader) const override
    {
        const auto shapes = readFields<BoxValueShape>(reader, [&] { return reader.checkValue(); });
        for (const MemberRule& rule : m_rules) {
            const BoxValueShape& shape = shapes[rule.field->index];
            if (!shape.isNull()) {
                if (!rule.accepts(shape, *rule.field))
                    throw otherKind(*rule.field);
            } else if (rule.onNull == OnNull::Fail) {
                throw missing(*rule.field);
            }
        }
    }

private:
    // The stored (index, value) pairs by index; a later pair with the same
    // index replaces an earlier one, and indexes this record does not know
    // are read and dropped.
    template <class V, class ReadOne>
    QVarLengthArray<V, 24> readFields(BoxReader& reader, ReadOne readOne) const
    {
        QVarLengthArray<V, 24> values(m_maxIndex + 1);
        const int pairs = reader.readByte();
        for (int i = 0; i < pairs; ++i) {
            const int index = reader.readByte();
            V value = readOne();
            if (index <= m_maxIndex)
                values[index] = std::move(value);
        }
        return values;
    }

    // Each member of the entity with the stored field it is kept in (null
    // for members the record leaves out).
    template <class E, class Fn>
    void forEachStored(E& entity, Fn fn) const
    {
        std::size_t position = 0;
        Entity::fields(entity, [&](const char*, auto& member) { fn(m_byPosition[position++], member); });
    }

    // What reading and checking do with a member read from a stored field
    // (never one written blank): a value must be of a kind the member
    // accepts; a missing or null one leaves the member blank (null gives
    // the default), sets an optional member empty (not required), or
    // fails the record.
    enum class OnNull { Keep, Clear, Fail };
    struct MemberRule {
        std::size_t position = 0;
        const RecordField* field = nullptr;
        OnNull onNull = OnNull::Fail;
        void (*clear)(void*) = nullptr;
        bool (*accepts)(const BoxValueShape&, const RecordField&) = nullptr;
    };

    template <class M>
    static MemberRule ruleFor(std::size_t position, const RecordField& field)
    {
        MemberRule rule{position, &field};
        rule.accepts = [](const BoxValueShape& shape, const RecordField& of) { return RecordValues::accepts<M>(shape, of); };
        if (field.rule == RecordField::Rule::NullGivesDefault) {
            rule.onNull = OnNull::Keep;
        } else if constexpr (RecordValues::IsOptional<M>::value) {
            if (field.rule != RecordField::Rule::Required) {
                rule.onNull = OnNull::Clear;
                rule.clear = [](void* to) { *static_cast<M*>(to) = std::nullopt; };
            }
        }
        return rule;
    }

    BoxError missing(const RecordField& field) const
    {
        return BoxError(QStringLiteral("Cannot read %1: field %2 (%3) is missing.")
                            .arg(m_schema.name)
                            .arg(field.index)
                            .arg(QLatin1String(field.name)));
    }

    BoxError otherKind(const RecordField& field) const
    {
        return BoxError(QStringLiteral("Cannot read %1: field %2 (%3) holds a value of another kind.")
                            .arg(m_schema.name)
                            .arg(field.index)
                            .arg(QLatin1String(field.name)));
    }

    const RecordField* find(const char* name) const
    {
        for (const RecordField& field : m_schema.fields) {
            if (qstrcmp(field.name, name) == 0)
                return &field;
        }
        return nullptr;
    }

    using MemberReader = RecordValues::FieldRead (*)(BoxReader&, void*, const RecordField&);
    using MemberBlanker = void (*)(void*, const void*);

    RecordSchema m_schema;
    // Walked for its members' types, and the blank value of each member.
    const Entity m_blank{};
    // By the member's place in the entity's field list.
    std::vector<const RecordField*> m_byPosition;
    std::vector<MemberReader> m_readers;
    std::vector<MemberBlanker> m_blankers;
    std::vector<const void*> m_blankMembers;
    // Where each member lies in the entity, in bytes from its start.
    std::vector<std::ptrdiff_t> m_offsets;
    // By stored index: the member's place, or -1.
    std::vector<int> m_positionOf;
    // The members read from stored fields, in the entity's field order.
    std::vector<MemberRule> m_rules;
    int m_maxIndex = 0;
};
