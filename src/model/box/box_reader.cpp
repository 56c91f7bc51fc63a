#include "model/box/box_reader.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_type_bytes.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr double kMaxMillis = 8640000000000000.0;
// Nesting deep enough for every record, shallow enough for the stack.
constexpr int kMaxDepth = 64;

bool isAscii(QByteArrayView bytes)
{
    quint8 any = 0;
    for (char c : bytes)
        any |= quint8(c);
    return any < 0x80;
}

[[noreturn]] void notEnoughBytes() { throw BoxError(QStringLiteral("Not enough bytes available.")); }

} // namespace

BoxReader::BoxReader(const char* data, qsizetype size, const BoxAdapters& adapters)
    : m_begin(data), m_pos(data), m_end(data + size), m_adapters(adapters) {}

void BoxReader::require(qsizetype bytes) const
{
    if (bytes < 0 || remaining() < bytes)
        notEnoughBytes();
}

quint8 BoxReader::readByte()
{
    require(1);
    return quint8(*m_pos++);
}

quint32 BoxReader::readUint32()
{
    require(4);
    const quint32 v = qFromLittleEndian<quint32>(m_pos);
    m_pos += 4;
    return v;
}

double BoxReader::readDouble()
{
    require(8);
    const quint64 bits = qFromLittleEndian<quint64>(m_pos);
    m_pos += 8;
    double v = 0;
    std::memcpy(&v, &bits, 8);
    return v;
}

quint32 BoxReader::readCount(qsizetype elementSize)
{
    const quint32 count = readUint32();
    if (qsizetype(count) * elementSize > remaining())
        notEnoughBytes();
    return count;
}

QString BoxReader::readUtf8(qsizetype bytes)
{
    require(bytes);
    const QByteArrayView view(m_pos, bytes);
    QString text;
    if (isAscii(view)) {
        text = QString::fromLatin1(view);
    } else {
        text = m_utf8(view);
        if (m_utf8.hasError())
            throw BoxError(QStringLiteral("Invalid UTF-8 text."));
    }
    m_pos += bytes;
    return text;
}

QString BoxReader::readTextBody()
{
    const quint32 length = readUint32();
    return readUtf8(qsizetype(length));
}

BoxKey BoxReader::readKey()
{
    const quint8 type = readByte();
    if (type == 0)
        return BoxKey(readUint32());
    if (type == 1) {
        const quint8 length = readByte();
        return BoxKey(readUtf8(length));
    }
    throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

QDateTime BoxReader::readDateTime(bool withUtcFlag)
{
    const double millis = readDouble();
    const bool utc = withUtcFlag ? readByte() != 0 : false;
    if (!(std::fabs(millis) <= kMaxMillis))
        throw BoxError(QStringLiteral("Invalid date-time: %1 milliseconds is out of range.").arg(millis));
    return QDateTime::fromMSecsSinceEpoch(qint64(millis), utc ? Qt::UTC : Qt::LocalTime);
}

BoxValue BoxReader::readRecord(quint8 typeByte)
{
    const BoxAdapter* adapter = typeByte >= BoxAdapters::kRecordTypeByteBase
        ? m_adapters.forTypeId(typeByte - BoxAdapters::kRecordTypeByteBase)
        : nullptr;
    if (!adapter)
        throw BoxError(QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                           .arg(typeByte));
    return BoxValue::record(adapter->read(*this));
}

BoxValue BoxReader::readValue()
{
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth)
        {
            if (++d > kMaxDepth)
                throw BoxError(QStringLiteral("Value nested too deeply."));
        }
        ~Depth() { --d; }
    } depth(m_depth);

    const quint8 type = readByte();
    switch (type) {
    case TypeByte::Null:
        return {};
    case TypeByte::Int: {
        const double v = readDouble();
        if (!(std::fabs(v) < 9223372036854775808.0))
            throw BoxError(QStringLiteral("Stored integer %1 is out of range.").arg(v));
        return BoxValue::integer(qint64(v));
    }
    case TypeByte::Double:
        return BoxValue::real(readDouble());
    case TypeByte::Bool:
        return BoxValue::boolean(readByte() != 0);
    case TypeByte::Text:
        return BoxValue::text(readTextBody());
    case TypeByte::Bytes: {
        const quint32 n = readCount(1);
        QByteArray bytes(m_pos, qsizetype(n));
        m_pos += n;
        return BoxValue::bytes(std::move(bytes));
    }
    case TypeByte::IntList: {
        const quint32 n = readCount(8);
        QList<qint64> out;
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            const double v = readDouble();
            if (!(std::fabs(v) < 9223372036854775808.0))
                throw BoxError(QStringLiteral("Stored integer %1 is out of range.").arg(v));
            out.append(qint64(v));
        }
        return BoxValue::intList(std::move(out));
    }
    case TypeByte::DoubleList: {
        const quint32 n = readCount(8);
        QList<double> out;
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            out.append(readDouble());
        return BoxValue::doubleList(std::move(out));
    }
    case TypeByte::BoolList: {
        const quint32 n = readCount(1);
        QList<bool> out;
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            out.append(readByte() != 0);
        return BoxValue::boolList(std::move(out));
    }
    case TypeByte::TextList: {
        const quint32 n = readCount(4);
        QStringList out;
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            out.append(readTextBody());
        return BoxValue::textList(std::move(out));
    }
    case TypeByte::List: {
        const quint32 n = readCount(1);
        BoxValue::List out;
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            out.append(readValue());
        return BoxValue::list(std::move(out));
    }
    case TypeByte::Map: {
        const quint32 n = readCount(2);
        BoxValue::Map out;
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            BoxValue k = readValue();
            BoxValue v = readValue();
            out.append({std::move(k), std::move(v)});
        }
        return BoxValue::map(std::move(out));
    }
    case TypeByte::References: {
        const quint32 n = readUint32();
        const quint8 nameLength = readByte();
        require(nameLength);
        const QString name = QString::fromLatin1(m_pos, nameLength);
        m_pos += nameLength;
        // Each key takes at least two bytes.
        if (qsizetype(n) * 2 > remaining())
            notEnoughBytes();
        QList<BoxKey> keys;
        keys.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            keys.append(readKey());
        return BoxValue::references({name, std::move(keys)});
    }
    case TypeByte::LocalDateTime:
        return BoxValue::dateTime(readDateTime(false));
    case TypeByte::BigInt: {
        const quint8 n = readByte();
        require(n);
        const QString digits = QString::fromLatin1(m_pos, n);
        m_pos += n;
        return BoxValue::bigInt(digits);
    }
    case TypeByte::DateTime:
        return BoxValue::dateTime(readDateTime(true));
    default:
        return readRecord(type);
    }
}
