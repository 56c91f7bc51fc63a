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

// Eight bytes at a time: most stored texts are plain ASCII.
bool isAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    quint64 any = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; p < end; ++p)
        any |= quint8(*p);
    return (any & 0x8080808080808080ull) == 0;
}

} // namespace

BoxReader::BoxReader(const char* data, qsizetype size, const BoxAdapters& adapters)
    : m_begin(data), m_pos(data), m_end(data + size), m_adapters(adapters) {}

void BoxReader::notEnoughBytes()
{
    throw BoxError(QStringLiteral("Not enough bytes available."));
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

void BoxReader::checkUtf8(qsizetype bytes)
{
    require(bytes);
    const QByteArrayView view(m_pos, bytes);
    // Qt's decoder and its validity check share one set of rules.
    if (!isAscii(view) && !view.isValidUtf8())
        throw BoxError(QStringLiteral("Invalid UTF-8 text."));
    m_pos += bytes;
}

QString BoxReader::readTextBody()
{
    return readText<true>();
}

template <bool Build>
QString BoxReader::readText()
{
    const quint32 length = readUint32();
    if constexpr (Build) {
        return readUtf8(qsizetype(length));
    } else {
        checkUtf8(qsizetype(length));
        return QString();
    }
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

void BoxReader::skipKey()
{
    const quint8 type = readByte();
    if (type == 0) {
        readUint32();
        return;
    }
    if (type == 1) {
        checkUtf8(readByte());
        return;
    }
    throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

qint64 BoxReader::readInteger()
{
    const double v = readDouble();
    if (!(std::fabs(v) < 9223372036854775808.0))
        throw BoxError(QStringLiteral("Stored integer %1 is out of range.").arg(v));
    return qint64(v);
}

std::pair<qint64, bool> BoxReader::readDateTimeParts(bool withUtcFlag)
{
    const double millis = readDouble();
    const bool utc = withUtcFlag ? readByte() != 0 : false;
    if (!(std::fabs(millis) <= kMaxMillis))
        throw BoxError(QStringLiteral("Invalid date-time: %1 milliseconds is out of range.").arg(millis));
    return {qint64(millis), utc};
}

template <bool Build>
BoxReader::Result<Build> BoxReader::readRecord(quint8 typeByte)
{
    const BoxAdapter* adapter = typeByte >= BoxAdapters::kRecordTypeByteBase
        ? m_adapters.forTypeId(typeByte - BoxAdapters::kRecordTypeByteBase)
        : nullptr;
    if (!adapter)
        throw BoxError(QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                           .arg(typeByte));
    if constexpr (Build) {
        return BoxValue::record(adapter->read(*this));
    } else {
        adapter->check(*this);
        return BoxValueShape{BoxValue::Kind::Record, adapter};
    }
}

BoxValue BoxReader::readValue()
{
    return read<true>();
}

BoxValueShape BoxReader::checkValue()
{
    return read<false>();
}

namespace {

BoxValueShape shape(BoxValue::Kind kind)
{
    return BoxValueShape{kind};
}

} // namespace

// One reading of every value kind: Build gives the value, otherwise only its
// shape, after exactly the same checks. Values that hold no others are read
// here; the rest one level deeper.
template <bool Build>
BoxReader::Result<Build> BoxReader::read()
{
    if (m_depth >= kMaxDepth)
        throw BoxError(QStringLiteral("Value nested too deeply."));
    using Kind = BoxValue::Kind;
    const quint8 type = readByte();
    switch (type) {
    case TypeByte::Null:
        return {};
    case TypeByte::Int: {
        const qint64 v = readInteger();
        if constexpr (Build)
            return BoxValue::integer(v);
        else
            return shape(Kind::Int);
    }
    case TypeByte::Double: {
        const double v = readDouble();
        if constexpr (Build)
            return BoxValue::real(v);
        else
            return shape(Kind::Double);
    }
    case TypeByte::Bool: {
        const bool v = readByte() != 0;
        if constexpr (Build)
            return BoxValue::boolean(v);
        else
            return shape(Kind::Bool);
    }
    case TypeByte::Text:
        if constexpr (Build) {
            return BoxValue::text(readText<true>());
        } else {
            readText<false>();
            return shape(Kind::Text);
        }
    case TypeByte::Bytes: {
        const quint32 n = readCount(1);
        const char* bytes = m_pos;
        m_pos += n;
        if constexpr (Build)
            return BoxValue::bytes(QByteArray(bytes, qsizetype(n)));
        else
            return shape(Kind::Bytes);
    }
    case TypeByte::LocalDateTime:
    case TypeByte::DateTime: {
        const auto [millis, utc] = readDateTimeParts(type == TypeByte::DateTime);
        // Only a built value pays for the local time's time-zone look-up.
        if constexpr (Build)
            return BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(millis, utc ? Qt::UTC : Qt::LocalTime));
        else
            return shape(Kind::DateTime);
    }
    case TypeByte::BigInt: {
        const quint8 n = readByte();
        require(n);
        const char* digits = m_pos;
        m_pos += n;
        if constexpr (Build)
            return BoxValue::bigInt(QString::fromLatin1(digits, n));
        else
            return shape(Kind::BigInt);
    }
    default:
        return readNested<Build>(type);
    }
}

template <bool Build>
BoxReader::Result<Build> BoxReader::readNested(quint8 type)
{
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(m_depth);

    using Kind = BoxValue::Kind;
    switch (type) {
    case TypeByte::IntList: {
        const quint32 n = readCount(8);
        if constexpr (Build) {
            QList<qint64> out;
            out.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                out.append(readInteger());
            return BoxValue::intList(std::move(out));
        } else {
            BoxValueShape result = shape(Kind::IntList);
            result.byteRange = true;
            for (quint32 i = 0; i < n; ++i) {
                const qint64 v = readInteger();
                result.byteRange = result.byteRange && v >= 0 && v <= 255;
            }
            return result;
        }
    }
    case TypeByte::DoubleList: {
        const quint32 n = readCount(8);
        if constexpr (Build) {
            QList<double> out;
            out.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                out.append(readDouble());
            return BoxValue::doubleList(std::move(out));
        } else {
            m_pos += qsizetype(n) * 8;
            return shape(Kind::DoubleList);
        }
    }
    case TypeByte::BoolList: {
        const quint32 n = readCount(1);
        if constexpr (Build) {
            QList<bool> out;
            out.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                out.append(readByte() != 0);
            return BoxValue::boolList(std::move(out));
        } else {
            m_pos += n;
            return shape(Kind::BoolList);
        }
    }
    case TypeByte::TextList: {
        const quint32 n = readCount(4);
        if constexpr (Build) {
            QStringList out;
            out.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                out.append(readText<true>());
            return BoxValue::textList(std::move(out));
        } else {
            for (quint32 i = 0; i < n; ++i)
                readText<false>();
            return shape(Kind::TextList);
        }
    }
    case TypeByte::List: {
        const quint32 n = readCount(1);
        if constexpr (Build) {
            BoxValue::List out;
            out.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                out.append(read<true>());
            return BoxValue::list(std::move(out));
        } else {
            BoxValueShape result = shape(Kind::List);
            result.uniformRecords = true;
            for (quint32 i = 0; i < n; ++i) {
                const BoxValueShape element = read<false>();
                if (element.kind != Kind::Record || (i > 0 && element.record != result.record))
                    result.uniformRecords = false;
                if (i == 0)
                    result.record = element.record;
            }
            if (!result.uniformRecords)
                result.record = nullptr;
            return result;
        }
    }
    case TypeByte::Map: {
        const quint32 n = readCount(2);
        if constexpr (Build) {
            BoxValue::Map out;
            out.reserve(n);
            for (quint32 i = 0; i < n; ++i) {
                BoxValue k = read<true>();
                BoxValue v = read<true>();
                out.append({std::move(k), std::move(v)});
            }
            return BoxValue::map(std::move(out));
        } else {
            for (quint32 i = 0; i < n; ++i) {
                read<false>();
                read<false>();
            }
            return shape(Kind::Map);
        }
    }
    case TypeByte::References: {
        const quint32 n = readUint32();
        const quint8 nameLength = readByte();
        require(nameLength);
        const char* name = m_pos;
        m_pos += nameLength;
        // Each key takes at least two bytes.
        if (qsizetype(n) * 2 > remaining())
            notEnoughBytes();
        if constexpr (Build) {
            QList<BoxKey> keys;
            keys.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                keys.append(readKey());
            return BoxValue::references({QString::fromLatin1(name, nameLength), std::move(keys)});
        } else {
            for (quint32 i = 0; i < n; ++i)
                skipKey();
            return shape(Kind::References);
        }
    }
    default:
        return readRecord<Build>(type);
    }
}
