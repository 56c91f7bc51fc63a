#pragma once

#include "model/box/box_adapter.h"
#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_reader.h"
#include "model/box/box_type_bytes.h"
#include "model/box/box_value.h"
#include "model/box/box_value_shape.h"
#include "model/enums/enum_info.h"
#include "model/fields/described.h"
#include "model/records/record_field.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>

// Conversion of entity members to and from box values, by the member's C++
// type: integers, doubles, booleans, texts, date-times and bytes as plain
// values, enumerations as their enumeration records, entities and lists of
// entities as the nested record type the field names.
namespace RecordValues {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Inner = T;
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {
    using Element = T;
};

template <class Entity>
const NestedRecord<Entity>& nestedFor(const RecordField& field)
{
    const auto* nested = dynamic_cast<const NestedRecord<Entity>*>(field.nested.get());
    if (!nested)
        throw std::logic_error(std::string("no nested record type for field ") + field.name);
    return *nested;
}

inline std::type_index nestedTypeOf(const RecordField& field)
{
    if (!field.nested)
        throw std::logic_error(std::string("no nested record type for field ") + field.name);
    return field.nested->recordType();
}

template <class M>
BoxValue encode(const M& member, const RecordField& field)
{
    if constexpr (std::is_same_v<M, qint64>) {
        return BoxValue::integer(member);
    } else if constexpr (std::is_same_v<M, double>) {
        return BoxValue::real(member);
    } else if constexpr (std::is_same_v<M, bool>) {
        return BoxValue::boolean(member);
    } else if constexpr (std::is_same_v<M, QString>) {
        return BoxValue::text(member);
    } else if constexpr (std::is_same_v<M, QDateTime>) {
        return BoxValue::dateTime(member);
    } else if constexpr (std::is_same_v<M, QByteArray>) {
        return BoxValue::bytes(member);
    } else if constexpr (std::is_same_v<M, QList<qint64>>) {
        return BoxValue::intList(member);
    } else if constexpr (NamedEnum<M>) {
        return BoxValue::of(member);
    } else if constexpr (IsOptional<M>::value) {
        return member ? encode(*member, field) : BoxValue();
    } else if constexpr (IsList<M>::value) {
        const auto& nested = nestedFor<typename IsList<M>::Element>(field);
        BoxValue::List values;
        values.reserve(member.size());
        for (const auto& element : member)
            values.append(nested.wrap(element));
        return BoxValue::list(std::move(values));
    } else if constexpr (Described<M>) {
        return nestedFor<M>(field).wrap(member);
    } else {
        throw std::logic_error(std::string("field of a type the box cannot store: ") + field.name);
    }
}

// Reads a non-null value into the member; false when the value is of
// another kind than the member's.
template <class M>
bool decode(const BoxValue& value, M& member, const RecordField& field)
{
    using K = BoxValue::Kind;
    if constexpr (std::is_same_v<M, qint64>) {
        if (value.kind() != K::Int)
            return false;
        member = value.toInt();
    } else if constexpr (std::is_same_v<M, double>) {
        if (value.kind() != K::Double)
            return false;
        member = value.toDouble();
    } else if constexpr (std::is_same_v<M, bool>) {
        if (value.kind() != K::Bool)
            return false;
        member = value.toBool();
    } else if constexpr (std::is_same_v<M, QString>) {
        if (value.kind() != K::Text)
            return false;
        member = value.toText();
    } else if constexpr (std::is_same_v<M, QDateTime>) {
        if (value.kind() != K::DateTime)
            return false;
        member = value.toDateTime();
    } else if constexpr (std::is_same_v<M, QByteArray>) {
        // Bytes read back from the box may come as a list of integers.
        if (value.kind() == K::Bytes) {
            member = value.toBytes();
        } else if (value.kind() == K::IntList) {
            QByteArray bytes;
            bytes.reserve(value.toIntList().size());
            for (qint64 b : value.toIntList()) {
                if (b < 0 || b > 255)
                    return false;
                bytes.append(char(b));
            }
            member = bytes;
        } else {
            return false;
        }
    } else if constexpr (std::is_same_v<M, QList<qint64>>) {
        if (value.kind() != K::IntList)
            return false;
        member = value.toIntList();
    } else if constexpr (NamedEnum<M>) {
        const M* e = value.as<M>();
        if (!e)
            return false;
        member = *e;
    } else if constexpr (IsOptional<M>::value) {
        typename IsOptional<M>::Inner inner{};
        if (!decode(value, inner, field))
            return false;
        member = std::move(inner);
    } else if constexpr (IsList<M>::value) {
        if (value.kind() != K::List)
            return false;
        const auto& nested = nestedFor<typename IsList<M>::Element>(field);
        M out;
        out.reserve(value.toList().size());
        for (const BoxValue& element : value.toList()) {
            const auto* entity = nested.unwrap(element);
            if (!entity)
                return false;
            out.append(*entity);
        }
        member = std::move(out);
    } else if constexpr (Described<M>) {
        const M* entity = nestedFor<M>(field).unwrap(value);
        if (!entity)
            return false;
        member = *entity;
    } else {
        throw std::logic_error(std::string("field of a type the box cannot store: ") + field.name);
    }
    return true;
}

// Whether decode would accept a non-null value of this shape, as checked
// without building it.
template <class M>
bool accepts(const BoxValueShape& shape, const RecordField& field)
{
    using K = BoxValue::Kind;
    if constexpr (std::is_same_v<M, qint64>) {
        return shape.kind == K::Int;
    } else if constexpr (std::is_same_v<M, double>) {
        return shape.kind == K::Double;
    } else if constexpr (std::is_same_v<M, bool>) {
        return shape.kind == K::Bool;
    } else if constexpr (std::is_same_v<M, QString>) {
        return shape.kind == K::Text;
    } else if constexpr (std::is_same_v<M, QDateTime>) {
        return shape.kind == K::DateTime;
    } else if constexpr (std::is_same_v<M, QByteArray>) {
        return shape.kind == K::Bytes || (shape.kind == K::IntList && shape.byteRange);
    } else if constexpr (std::is_same_v<M, QList<qint64>>) {
        return shape.kind == K::IntList;
    } else if constexpr (NamedEnum<M>) {
        return shape.kind == K::Record && shape.record->recordType() == typeid(M);
    } else if constexpr (IsOptional<M>::value) {
        return accepts<typename IsOptional<M>::Inner>(shape, field);
    } else if constexpr (IsList<M>::value) {
        return shape.kind == K::List && shape.uniformRecords
            && (!shape.record || shape.record->recordType() == nestedTypeOf(field));
    } else if constexpr (Described<M>) {
        return shape.kind == K::Record && shape.record->recordType() == nestedTypeOf(field);
    } else {
        throw std::logic_error(std::string("field of a type the box cannot store: ") + field.name);
    }
}

// How one stored (index, value) pair was read straight into its member.
enum class FieldRead : quint8 {
    Absent, // no pair for the index
    Null,
    Value,
    OtherKind, // a value the member does not take
};

// The adapter that reads `type` when it is the type byte of `recordType`.
inline const BoxAdapter* adapterFor(const BoxReader& reader, quint8 type, std::type_index recordType)
{
    if (type < BoxAdapters::kRecordTypeByteBase)
        return nullptr;
    const BoxAdapter* adapter = reader.adapters().forTypeId(type - BoxAdapters::kRecordTypeByteBase);
    return adapter && adapter->recordType() == recordType ? adapter : nullptr;
}

// Lists of records grow beyond this as they are read, so that a hostile
// count cannot reserve much more memory than the file could fill.
constexpr qsizetype kListReserve = 1 << 16;

// Reads the payload of a value of `type` into the member when the value is
// of the member's own kind (a list as far as its elements are); reads
// nothing and gives nothing otherwise.
template <class M>
std::optional<FieldRead> readPayload(BoxReader& reader, quint8 type, M& member, const RecordField& field)
{
    if constexpr (std::is_same_v<M, qint64>) {
        if (type != TypeByte::Int)
            return std::nullopt;
        member = reader.readIntegerPayload();
    } else if constexpr (std::is_same_v<M, double>) {
        if (type != TypeByte::Double)
            return std::nullopt;
        member = reader.readDouble();
    } else if constexpr (std::is_same_v<M, bool>) {
        if (type != TypeByte::Bool)
            return std::nullopt;
        member = reader.readByte() != 0;
    } else if constexpr (std::is_same_v<M, QString>) {
        if (type != TypeByte::Text)
            return std::nullopt;
        member = reader.readTextPayload();
    } else if constexpr (std::is_same_v<M, QDateTime>) {
        if (type != TypeByte::DateTime && type != TypeByte::LocalDateTime)
            return std::nullopt;
        member = reader.readDateTimePayload(type);
    } else if constexpr (NamedEnum<M>) {
        const BoxAdapter* adapter = adapterFor(reader, type, typeid(M));
        if (!adapter)
            return std::nullopt;
        const BoxReader::Nested record(reader);
        adapter->readInto(reader, &member);
    } else if constexpr (IsOptional<M>::value) {
        typename IsOptional<M>::Inner inner{};
        const auto read = readPayload(reader, type, inner, field);
        if (read)
            member = std::move(inner);
        return read;
    } else if constexpr (std::is_same_v<M, QList<qint64>>) {
        // Read as a value, as bytes are.
        return std::nullopt;
    } else if constexpr (IsList<M>::value) {
        if (type != TypeByte::List)
            return std::nullopt;
        const BoxReader::Nested list(reader);
        const quint32 count = reader.readListCount();
        const std::type_index recordType = nestedTypeOf(field);
        M elements;
        elements.reserve(std::min<qsizetype>(count, kListReserve));
        bool allRecords = true;
        for (quint32 i = 0; i < count; ++i) {
            const quint8 elementType = reader.readTypeByte();
            if (const BoxAdapter* adapter = adapterFor(reader, elementType, recordType)) {
                const BoxReader::Nested record(reader);
                adapter->readInto(reader, &elements.emplace_back());
            } else {
                reader.readValueOfType(elementType);
                allRecords = false;
            }
        }
        member = std::move(elements);
        return allRecords ? FieldRead::Value : FieldRead::OtherKind;
    } else if constexpr (Described<M>) {
        const BoxAdapter* adapter = adapterFor(reader, type, nestedTypeOf(field));
        if (!adapter)
            return std::nullopt;
        const BoxReader::Nested record(reader);
        adapter->readInto(reader, &member);
    } else {
        return std::nullopt;
    }
    return FieldRead::Value;
}

// Reads one stored value into the member, with decode's rules: straight
// from the bytes when it is of the member's kind, else built as a box value
// and then decoded.
template <class M>
FieldRead readMemberOnce(BoxReader& reader, M& member, const RecordField& field)
{
    const quint8 type = reader.readTypeByte();
    if (type == TypeByte::Null)
        return FieldRead::Null;
    if (const auto read = readPayload(reader, type, member, field))
        return *read;
    return decode(reader.readValueOfType(type), member, field) ? FieldRead::Value : FieldRead::OtherKind;
}

template <class M>
FieldRead readMember(BoxReader& reader, M& member, const RecordField& field)
{
    return readMemberOnce(reader, member, field);
}

} // namespace RecordValues
