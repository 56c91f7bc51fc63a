#include "model/box/box_writer.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_type_bytes.h"

#include <QtEndian>

#include <cstring>
#include <cxxabi.h>

namespace {

QString readableName(std::type_index type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return out;
}

} // namespace

BoxWriter::BoxWriter(const BoxAdapters& adapters) : m_adapters(adapters)
{
    m_buffer.reserve(4096);
}

void BoxWriter::writeUint32(quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    m_buffer.append(reinterpret_cast<const char*>(&le), 4);
}

void BoxWriter::writeDouble(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    m_buffer.append(reinterpret_cast<const char*>(&bits), 8);
}

void BoxWriter::writeTextBody(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    writeUint32(quint32(utf8.size()));
    m_buffer.append(utf8);
}

void BoxWriter::patchUint32(qsizetype at, quint32 v)
{
    qToLittleEndian(v, m_buffer.data() + at);
}

void BoxWriter::writeKey(const BoxKey& key)
{
    if (const auto* number = std::get_if<quint32>(&key)) {
        writeByte(0);
        writeUint32(*number);
        return;
    }
    const QByteArray utf8 = std::get<QString>(key).toUtf8();
    if (utf8.size() > 255)
        throw BoxError(QStringLiteral("String keys need to be at most 255 UTF-8 bytes long."));
    writeByte(1);
    writeByte(quint8(utf8.size()));
    m_buffer.append(utf8);
}

void BoxWriter::writeList(const BoxValue::List& list)
{
    writeUint32(quint32(list.size()));
    for (const BoxValue& v : list)
        writeValue(v);
}

void BoxWriter::writeRecord(const BoxRecord& record)
{
    const BoxAdapter* adapter = m_adapters.forRecord(record);
    if (!adapter)
        throw BoxError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register an adapter?")
                           .arg(readableName(record.type())));
    writeByte(quint8(BoxAdapters::kRecordTypeByteBase + adapter->typeId()));
    adapter->write(*this, record);
}

void BoxWriter::writeValue(const BoxValue& value)
{
    using K = BoxValue::Kind;
    switch (value.kind()) {
    case K::Null:
        writeByte(TypeByte::Null);
        return;
    case K::Int:
        writeByte(TypeByte::Int);
        writeDouble(double(value.toInt()));
        return;
    case K::Double:
        writeByte(TypeByte::Double);
        writeDouble(value.toDouble());
        return;
    case K::Bool:
        writeByte(TypeByte::Bool);
        writeByte(value.toBool() ? 1 : 0);
        return;
    case K::Text:
        writeByte(TypeByte::Text);
        writeTextBody(value.toText());
        return;
    case K::Bytes: {
        const QByteArray bytes = value.toBytes();
        writeByte(TypeByte::Bytes);
        writeUint32(quint32(bytes.size()));
        m_buffer.append(bytes);
        return;
    }
    case K::IntList:
        writeByte(TypeByte::IntList);
        writeUint32(quint32(value.toIntList().size()));
        for (qint64 v : value.toIntList())
            writeDouble(double(v));
        return;
    case K::DoubleList:
        writeByte(TypeByte::DoubleList);
        writeUint32(quint32(value.toDoubleList().size()));
        for (double v : value.toDoubleList())
            writeDouble(v);
        return;
    case K::BoolList:
        writeByte(TypeByte::BoolList);
        writeUint32(quint32(value.toBoolList().size()));
        for (bool v : value.toBoolList())
            writeByte(v ? 1 : 0);
        return;
    case K::TextList:
        writeByte(TypeByte::TextList);
        writeUint32(quint32(value.toTextList().size()));
        for (const QString& v : value.toTextList())
            writeTextBody(v);
        return;
    case K::List:
        writeByte(TypeByte::List);
        writeList(value.toList());
        return;
    case K::Map:
        writeByte(TypeByte::Map);
        writeUint32(quint32(value.toMap().size()));
        for (const auto& [k, v] : value.toMap()) {
            writeValue(k);
            writeValue(v);
        }
        return;
    case K::DateTime: {
        const QDateTime dt = value.toDateTime();
        writeByte(TypeByte::DateTime);
        writeDouble(double(dt.toMSecsSinceEpoch()));
        writeByte(dt.timeSpec() == Qt::UTC ? 1 : 0);
        return;
    }
    case K::BigInt: {
        const QByteArray digits = value.toBigInt().digits.toLatin1();
        if (digits.size() > 255)
            throw BoxError(QStringLiteral("Big integer too long to store."));
        writeByte(TypeByte::BigInt);
        writeByte(quint8(digits.size()));
        m_buffer.append(digits);
        return;
    }
    case K::References: {
        const BoxValue::References refs = value.toReferences();
        const QByteArray name = refs.boxName.toLatin1();
        if (name.size() > 255)
            throw BoxError(QStringLiteral("Box name too long to store."));
        writeByte(TypeByte::References);
        writeUint32(quint32(refs.keys.size()));
        writeByte(quint8(name.size()));
        m_buffer.append(name);
        for (const BoxKey& key : refs.keys)
            writeKey(key);
        return;
    }
    case K::Record:
        writeRecord(*value.toRecord());
        return;
    }
}
