/*
 * Turns values into the bytes BoxReader reads: a type byte, then a payload laid out for that type.
 * writeValue checks the depth and writes plain values itself; writeNested takes those that hold
 * others and comes back to writeValue for the elements of lists and maps, while records go to
 * their adapter, which is handed this same writer. Everything is appended to one buffer. A refusal
 * can throw partway and leave bytes already written there, so a caller that goes on needs the size
 * from before to truncate to.
 */
#include "model/box/box_writer.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_limits.h"
#include "model/box/box_type_bytes.h"
#include "model/fields/time_equality.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <cxxabi.h>

namespace {

QString readableName(std::type_index type)
{
    int status = 0;
    // The name comes from malloc, so it is released with free; when demangling fails, the raw name
    // is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return out;
}

// One level deeper for the values inside a list, map or record.
struct Deeper {
    // A reference to the writer's own counter: the destructor lowers it even when a refusal
    // throws, or later values would start out too deep.
    int& depth;
    explicit Deeper(int& d) : depth(d) { ++depth; }
    ~Deeper() { --depth; }
};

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

void BoxWriter::writeCount(qsizetype count)
{
    // The count is stored in 32 bits, where 4294967296 would wrap to 0.
    if (count > qsizetype(0xFFFFFFFFu))
        throw BoxError(QStringLiteral("Cannot write more than 4294967295 elements or bytes in one value."));
    writeUint32(quint32(count));
}

void BoxWriter::writeDouble(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    m_buffer.append(reinterpret_cast<const char*>(&bits), 8);
}

void BoxWriter::writeInteger(qint64 v)
{
    // A double holds every integer exactly only up to 2^53: 9007199254740993 would come back as
    // 9007199254740992.
    if (!BoxLimits::keepsInteger(v))
        throw BoxError(QStringLiteral("Cannot write the integer %1: it is stored as a double and would read back as %2.")
                           .arg(v)
                           .arg(*BoxLimits::integerOf(double(v))));
    writeDouble(double(v));
}

qsizetype BoxWriter::appendUtf8(QStringView text)
{
    const qsizetype start = m_buffer.size();
    // Room for the longest possible result; the part not used is cut off below.
    m_buffer.resize(start + m_utf8.requiredSpace(text.size()));
    char* end = m_utf8.appendToBuffer(m_buffer.data() + start, text);
    // A lone surrogate has no UTF-8 form: it would come back as U+FFFD.
    if (m_utf8.hasError()) {
        // The encoder keeps its error until reset and would otherwise refuse the next text as
        // well.
        m_utf8.resetState();
        m_buffer.truncate(start);
        throw BoxError(QStringLiteral("Cannot write a text holding a lone UTF-16 surrogate."));
    }
    m_buffer.truncate(end - m_buffer.constData());
    return m_buffer.size() - start;
}

void BoxWriter::writeTextBody(const QString& text)
{
    // The length in bytes is known only after encoding, so four bytes are held for it and filled
    // in at the end. The place is kept as an offset because appending may move the buffer.
    const qsizetype at = m_buffer.size();
    writeUint32(0);
    const qsizetype bytes = appendUtf8(text);
    if (bytes > qsizetype(0xFFFFFFFFu))
        throw BoxError(QStringLiteral("Cannot write a text longer than 4294967295 bytes."));
    patchUint32(at, quint32(bytes));
}

// Overwrites in place: the four bytes from `at` on must already be written.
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
    writeByte(1);
    const qsizetype at = m_buffer.size();
    writeByte(0);
    const qsizetype bytes = appendUtf8(std::get<QString>(key));
    // The length has one byte, and it counts bytes, not characters: 128 times é makes 256 and is
    // refused.
    if (bytes > 255)
        throw BoxError(QStringLiteral("String keys need to be at most 255 UTF-8 bytes long."));
    m_buffer[at] = char(bytes);
}

void BoxWriter::writeDateTime(const QDateTime& time)
{
    // Both checks come before the type byte, so a refused date-time adds nothing to the buffer.
    if (!time.isValid())
        throw BoxError(QStringLiteral("Cannot write an invalid date-time."));
    const qint64 millis = time.toMSecsSinceEpoch();
    if (std::fabs(double(millis)) > BoxLimits::kMaxMillis)
        throw BoxError(QStringLiteral("Cannot write the date-time %1: it is out of range.").arg(millis));
    writeByte(TypeByte::DateTime);
    writeDouble(double(millis));
    writeByte(isUtcTime(time) ? 1 : 0);
}

// Big integers and box names are read back one byte per character.
void BoxWriter::writeLatin1(const QString& text, const char* what)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            throw BoxError(QStringLiteral("Cannot write %1 holding characters beyond Latin-1.").arg(QLatin1String(what)));
    }
    if (text.size() > 255)
        throw BoxError(QStringLiteral("Cannot write %1 longer than 255 characters.").arg(QLatin1String(what)));
    writeByte(quint8(text.size()));
    m_buffer.append(text.toLatin1());
}

void BoxWriter::writeRecord(const BoxRecord& record)
{
    const BoxAdapter* adapter = m_adapters.forRecord(record);
    if (!adapter)
        throw BoxError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register an adapter?")
                           .arg(readableName(record.type())));
    // With a base of 32, type id 5 becomes type byte 37.
    writeByte(quint8(BoxAdapters::kRecordTypeByteBase + adapter->typeId()));
    adapter->write(*this, record);
}

void BoxWriter::writeValue(const BoxValue& value)
{
    // The same test, with the same limit, as in BoxReader::readTypeByte; the outermost value is at
    // depth 0.
    if (m_depth >= BoxLimits::kMaxDepth)
        throw BoxError(QStringLiteral("Cannot write a value nested more than %1 levels deep.").arg(BoxLimits::kMaxDepth));
    using K = BoxValue::Kind;
    switch (value.kind()) {
    case K::Null:
        writeByte(TypeByte::Null);
        return;
    case K::Int:
        writeByte(TypeByte::Int);
        writeInteger(value.toInt());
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
        writeCount(bytes.size());
        m_buffer.append(bytes);
        return;
    }
    case K::DateTime:
        writeDateTime(value.toDateTime());
        return;
    case K::BigInt:
        writeByte(TypeByte::BigInt);
        writeLatin1(value.toBigInt().digits, "a big integer");
        return;
    default:
        writeNested(value);
        return;
    }
}

// Values that hold others: the reader counts each of them as one level.
void BoxWriter::writeNested(const BoxValue& value)
{
    const Deeper deeper(m_depth);
    using K = BoxValue::Kind;
    switch (value.kind()) {
    // Elements of a typed list carry no type byte: the integers 1 and 2 take 1 + 4 + 16 = 21 bytes
    // here, and 23 as a List.
    case K::IntList:
        writeByte(TypeByte::IntList);
        writeCount(value.toIntList().size());
        for (qint64 v : value.toIntList())
            writeInteger(v);
        return;
    case K::DoubleList:
        writeByte(TypeByte::DoubleList);
        writeCount(value.toDoubleList().size());
        for (double v : value.toDoubleList())
            writeDouble(v);
        return;
    case K::BoolList:
        writeByte(TypeByte::BoolList);
        writeCount(value.toBoolList().size());
        for (bool v : value.toBoolList())
            writeByte(v ? 1 : 0);
        return;
    case K::TextList:
        writeByte(TypeByte::TextList);
        writeCount(value.toTextList().size());
        for (const QString& v : value.toTextList())
            writeTextBody(v);
        return;
    case K::List:
        writeByte(TypeByte::List);
        writeCount(value.toList().size());
        for (const BoxValue& v : value.toList())
            writeValue(v);
        return;
    case K::Map:
        writeByte(TypeByte::Map);
        // Counts pairs, not values. Keys are full values too, written in the map's own order with
        // duplicates kept.
        writeCount(value.toMap().size());
        for (const auto& [k, v] : value.toMap()) {
            writeValue(k);
            writeValue(v);
        }
        return;
    case K::References: {
        const BoxValue::References refs = value.toReferences();
        writeByte(TypeByte::References);
        // skimNested expects this order: count, name, keys.
        writeCount(refs.keys.size());
        writeLatin1(refs.boxName, "a box name");
        for (const BoxKey& key : refs.keys)
            writeKey(key);
        return;
    }
    case K::Record:
        writeRecord(*value.toRecord());
        return;
    // writeValue has handled the other kinds; a new Kind needs a case there or above, since
    // reaching this is undefined behaviour.
    default:
        Q_UNREACHABLE();
    }
}
