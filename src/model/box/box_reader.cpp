/*
 * Decodes keys and values from a range of bytes, either building them or only proving them
 * readable. Both modes run through the same templates, so building and checking walk the bytes
 * alike: `read` takes the type byte, `readOfType` handles plain values, `readNested` the
 * containers and `readRecord` hands over to an adapter, which reads on from this same reader. The
 * shared state is the read position, which moves forward as parts are consumed, so the order of
 * reads is the file format. Bytes that don't fit end in a BoxError.
 */
#include "model/box/box_reader.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_limits.h"
#include "model/box/box_type_bytes.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Eight bytes at a time: most stored texts are plain ASCII.
bool isAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    quint64 any = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        // Copied rather than read through a cast pointer, since a text can start at an address not
        // aligned for a 64-bit word.
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; p < end; ++p)
        any |= quint8(*p);
    // The last 0 to 7 bytes were gathered in the lowest byte of `any`, which the mask covers too.
    // "é" is C3 A9: C3 has its top bit set, so the result is false. An empty text counts as ASCII.
    return (any & 0x8080808080808080ull) == 0;
}

} // namespace

// Keeps pointers into `data` and copies nothing, so the bytes must outlive the reader.
BoxReader::BoxReader(const char* data, qsizetype size, const BoxAdapters& adapters, int depth)
    : m_begin(data), m_pos(data), m_end(data + size), m_adapters(adapters), m_depth(depth) {}

void BoxReader::notEnoughBytes()
{
    throw BoxError(QStringLiteral("Not enough bytes available."));
}

// `elementSize` is the fewest bytes one element can take. Holding the count against what is left
// stops a corrupt count before memory is reserved for it: 1000 elements of 8 bytes with 100 bytes
// left fail here.
quint32 BoxReader::readCount(qsizetype elementSize)
{
    const quint32 count = readUint32();
    if (qsizetype(count) * elementSize > remaining())
        notEnoughBytes();
    return count;
}

// When checking, the bytes are validated but the returned text stays empty, so only a building
// caller may use it.
template <bool Build>
QString BoxReader::readUtf8(qsizetype bytes)
{
    require(bytes);
    const QByteArrayView view(m_pos, bytes);
    QString text;
    const bool ascii = isAscii(view);
    if constexpr (Build)
        text = ascii ? QString::fromLatin1(view) : m_utf8(view);
    // Qt's decoder and its validity check share one set of rules.
    if (!ascii && (Build ? m_utf8.hasError() : !view.isValidUtf8()))
        throw BoxError(QStringLiteral("Invalid UTF-8 text."));
    m_pos += bytes;
    return text;
}

QString BoxReader::readTextBody()
{
    return readUtf8<true>(readUint32());
}

BoxKey BoxReader::readKey()
{
    return readKeyAs<true>();
}

// A text key has a one-byte length and so at most 255 bytes: "ab" takes four bytes with its type
// and length. When checking, a text key comes back empty and must not be compared or stored.
template <bool Build>
BoxKey BoxReader::readKeyAs()
{
    const quint8 type = readByte();
    if (type == 0)
        return BoxKey(readUint32());
    if (type == 1)
        return BoxKey(readUtf8<Build>(readByte()));
    unsupportedKeyType();
}

void BoxReader::unsupportedKeyType()
{
    throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

// The result points into the reader's data; a caller that keeps the bytes has to copy them, as the
// `make` functions below do.
QByteArrayView BoxReader::readBytes(qsizetype n)
{
    require(n);
    const QByteArrayView bytes(m_pos, n);
    m_pos += n;
    return bytes;
}

// Integers are stored as doubles: 2.9 reads as 2, while NaN or 1e300 is refused.
qint64 BoxReader::readInteger()
{
    const double v = readDouble();
    if (const auto integer = BoxLimits::integerOf(v))
        return *integer;
    throw BoxError(QStringLiteral("Stored integer %1 is out of range.").arg(v));
}

std::pair<qint64, bool> BoxReader::readDateTimeParts(bool withUtcFlag)
{
    const double millis = readDouble();
    const bool utc = withUtcFlag ? readByte() != 0 : false;
    // Written as a negated comparison so that NaN, for which each comparison is false, is refused
    // as well. Past this line the cast to qint64 can't overflow.
    if (!(std::fabs(millis) <= BoxLimits::kMaxMillis))
        throw BoxError(QStringLiteral("Invalid date-time: %1 milliseconds is out of range.").arg(millis));
    return {qint64(millis), utc};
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

// The value `make` builds from what was read, or only its kind when
// checking (a generic `make` is then never even instantiated).
template <bool Build, class T, class Make>
std::conditional_t<Build, BoxValue, BoxValueShape> made(BoxValue::Kind kind, T&& read, Make make)
{
    // `read` was evaluated before the call, so its bytes are already consumed and checked in both
    // modes.
    if constexpr (Build)
        return make(std::forward<T>(read));
    else
        return BoxValueShape{kind};
}

// Nothing to keep: what reading elements gives when checking.
struct Skipped {};

} // namespace

// n elements, each read by readOne; kept in a list only when building.
template <bool Build, class ReadOne>
auto BoxReader::readElements(quint32 n, ReadOne readOne)
{
    if constexpr (Build) {
        QList<decltype(readOne())> out;
        // Relies on the caller having held `n` against the remaining bytes.
        out.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            out.append(readOne());
        return out;
    } else {
        for (quint32 i = 0; i < n; ++i)
            readOne();
        return Skipped{};
    }
}

// One reading of every value kind: Build gives the value, otherwise only its
// shape, after exactly the same checks. Values that hold no others are read
// here; the rest one level deeper.
void BoxReader::nestedTooDeeply()
{
    throw BoxError(QStringLiteral("Value nested too deeply."));
}

// For a caller that has already taken the type byte; reading starts at the payload.
BoxValue BoxReader::readValueOfType(quint8 type)
{
    return readOfType<true>(type);
}

QString BoxReader::readTextPayload()
{
    return readUtf8<true>(readUint32());
}

// A DateTime payload is nine bytes, the milliseconds and a UTC flag; without the flag byte the
// time is local.
QDateTime BoxReader::readDateTimePayload(quint8 type)
{
    const auto [millis, utc] = readDateTimeParts(type == TypeByte::DateTime);
    return QDateTime::fromMSecsSinceEpoch(millis, utc ? Qt::UTC : Qt::LocalTime);
}

template <bool Build>
BoxReader::Result<Build> BoxReader::read()
{
    return readOfType<Build>(readTypeByte());
}

template <bool Build>
BoxReader::Result<Build> BoxReader::readOfType(quint8 type)
{
    using Kind = BoxValue::Kind;
    switch (type) {
    case TypeByte::Null:
        return {};
    case TypeByte::Int:
        return made<Build>(Kind::Int, readInteger(), &BoxValue::integer);
    case TypeByte::Double:
        return made<Build>(Kind::Double, readDouble(), &BoxValue::real);
    case TypeByte::Bool:
        return made<Build>(Kind::Bool, readByte() != 0, &BoxValue::boolean);
    case TypeByte::Text:
        return made<Build>(Kind::Text, readUtf8<Build>(readUint32()), &BoxValue::text);
    case TypeByte::Bytes:
        return made<Build>(Kind::Bytes, readBytes(readCount(1)),
            [](QByteArrayView bytes) { return BoxValue::bytes(bytes.toByteArray()); });
    case TypeByte::LocalDateTime:
    case TypeByte::DateTime:
        // Only a built value pays for the local time's time-zone look-up.
        if constexpr (Build) {
            return BoxValue::dateTime(readDateTimePayload(type));
        } else {
            readDateTimeParts(type == TypeByte::DateTime);
            return BoxValueShape{Kind::DateTime};
        }
    case TypeByte::BigInt:
        return made<Build>(Kind::BigInt, readBytes(readByte()),
            [](QByteArrayView digits) { return BoxValue::bigInt(QString::fromLatin1(digits)); });
    default:
        return readNested<Build>(type);
    }
}

template <bool Build>
BoxReader::Result<Build> BoxReader::readNested(quint8 type)
{
    // Stands before the switch so that records count as a level too, and lives until the return,
    // while the elements recurse through `read`.
    const Nested nested(*this);

    using Kind = BoxValue::Kind;
    switch (type) {
    case TypeByte::IntList: {
        // A list of integers can stand for bytes; checking notes whether it can.
        bool byteRange = true;
        auto values = readElements<Build>(readCount(8), [&] {
            const qint64 v = readInteger();
            // Once false it stays false: 0, 255 gives true, 7, 256 gives false, and an empty list
            // gives true.
            byteRange = byteRange && v >= 0 && v <= 255;
            return v;
        });
        if constexpr (Build) {
            return BoxValue::intList(std::move(values));
        } else {
            BoxValueShape result{Kind::IntList};
            result.byteRange = byteRange;
            return result;
        }
    }
    case TypeByte::DoubleList:
        return made<Build>(Kind::DoubleList, readElements<Build>(readCount(8), [&] { return readDouble(); }),
            [](auto values) { return BoxValue::doubleList(std::move(values)); });
    case TypeByte::BoolList:
        return made<Build>(Kind::BoolList, readElements<Build>(readCount(1), [&] { return readByte() != 0; }),
            [](auto values) { return BoxValue::boolList(std::move(values)); });
    case TypeByte::TextList:
        // Even an empty text takes its four-byte length.
        return made<Build>(Kind::TextList,
            readElements<Build>(readCount(4), [&] { return readUtf8<Build>(readUint32()); }),
            [](auto values) { return BoxValue::textList(std::move(values)); });
    case TypeByte::List: {
        // Checking notes whether every element is a record of one type.
        BoxValueShape result{Kind::List};
        result.uniformRecords = true;
        quint32 index = 0;
        auto values = readElements<Build>(readCount(1), [&] {
            auto element = read<Build>();
            if constexpr (!Build) {
                // Adapters are compared by pointer. The first element has nothing to be compared
                // with, so it only sets `result.record` below: records of types A, A, B fail at
                // the third.
                if (element.kind != Kind::Record || (index > 0 && element.record != result.record))
                    result.uniformRecords = false;
                if (index++ == 0)
                    result.record = element.record;
            }
            return element;
        });
        if constexpr (Build) {
            return BoxValue::list(std::move(values));
        } else {
            // Drops the first element's adapter, which doesn't speak for a mixed list. An empty
            // list stays uniform, with no record type.
            if (!result.uniformRecords)
                result.record = nullptr;
            return result;
        }
    }
    case TypeByte::Map: {
        auto pairs = readElements<Build>(readCount(2), [&] {
            // Key and value are read in separate statements because the order of evaluation of
            // function arguments is unspecified.
            auto key = read<Build>();
            auto value = read<Build>();
            return std::pair{std::move(key), std::move(value)};
        });
        return made<Build>(Kind::Map, std::move(pairs), [](auto map) { return BoxValue::map(std::move(map)); });
    }
    case TypeByte::References: {
        // The name lies between the count and the keys, so `readCount` would measure too early;
        // the check waits until the name is consumed. An empty text key is the two-byte minimum: 3
        // keys with 5 bytes left are refused.
        const quint32 n = readUint32();
        const QByteArrayView name = readBytes(readByte());
        // Each key takes at least two bytes.
        if (qsizetype(n) * 2 > remaining())
            notEnoughBytes();
        return made<Build>(Kind::References, readElements<Build>(n, [&] { return readKeyAs<Build>(); }),
            [name](auto keys) { return BoxValue::references({QString::fromLatin1(name), std::move(keys)}); });
    }
    default:
        return readRecord<Build>(type);
    }
}

const BoxAdapter* BoxReader::recordAdapter(quint8 typeByte) const
{
    // Type bytes below the base belong to no record, and are turned away before the subtraction
    // could go negative.
    const BoxAdapter* adapter = typeByte >= BoxAdapters::kRecordTypeByteBase
        ? m_adapters.forTypeId(typeByte - BoxAdapters::kRecordTypeByteBase)
        : nullptr;
    if (!adapter)
        throw BoxError(QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                           .arg(typeByte));
    return adapter;
}

// The adapter's `read` and `check` must consume the same bytes, or whatever follows the record is
// read from the wrong place. The shape carries the adapter so that an enclosing list can tell
// whether its records share one type.
template <bool Build>
BoxReader::Result<Build> BoxReader::readRecord(quint8 typeByte)
{
    const BoxAdapter* adapter = recordAdapter(typeByte);
    if constexpr (Build) {
        return BoxValue::record(adapter->read(*this));
    } else {
        adapter->check(*this);
        return BoxValueShape{BoxValue::Kind::Record, adapter};
    }
}
