#pragma once

#include "model/box/box_adapter.h"
#include "model/box/box_error.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/enums/enum_info.h"

// An enumeration stored as one byte, its value's position; a byte beyond
// the last value reads as the first value.
template <NamedEnum E>
class EnumRecordAdapter final : public BoxAdapter {
public:
    explicit EnumRecordAdapter(int typeId) : m_typeId(typeId) {}

    int typeId() const override { return m_typeId; }
    std::type_index recordType() const override { return typeid(E); }
    QString typeName() const override
    {
        const std::string_view name = EnumInfo<E>::typeName;
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    void write(BoxWriter& writer, const BoxRecord& record) const override
    {
        // A value outside the declared ones would read back as the first.
        const int position = enumPosition(*record.as<E>());
        if (!enumAt<E>(position))
            throw BoxError(QStringLiteral("Cannot write %1 %2: it is no declared value.").arg(typeName()).arg(position));
        writer.writeByte(quint8(position));
    }
    BoxRecord read(BoxReader& reader) const override
    {
        return BoxRecord::of(enumAt<E>(reader.readByte()).value_or(E(0)));
    }
    void check(BoxReader& reader) const override { reader.readByte(); }
    void readInto(BoxReader& reader, void* out) const override
    {
        *static_cast<E*>(out) = enumAt<E>(reader.readByte()).value_or(E(0));
    }

private:
    int m_typeId;
};
