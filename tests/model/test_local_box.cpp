/*
 * Tests a key-value box kept in one append-only file, from the exact bytes of a frame up to
 * locking between processes. Most tests open a box in a fresh temporary home, put values, drop the
 * box and open it again, so that what they read comes from the file. Others build the file by hand
 * from frameOf, frameAround and keyBytes, damage it, and check what opening keeps, cuts off or
 * refuses. Writes return futures that settled() waits for and errorOf() turns into text, empty on
 * success. The adapters registered in initTestCase are shared by the boxes and the hand-made
 * frames.
 */
#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_frames.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/box/local_box.h"
#include "model/fields/time_equality.h"

#include "support/box_test_support.h"
#include "support/file_size_limit.h"
#include "support/temp_home.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include <zlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace BoxTest;

namespace {

// The file names in dataPath, compactionPath and lockPath are this name in lower case.
const QString kBox = QStringLiteral("AppLocalData");

// A one-field record under type id 12, laid out like the settings record.
struct Flag {
    bool on = false;
    bool operator==(const Flag&) const = default;
};

// Has no adapter in initTestCase, so a put of it must be refused.
struct NotRegistered {
    int n = 0;
    bool operator==(const NotRegistered&) const = default;
};

// Encodes a record as a field count, then an index and a value for each field. Type id 12 appears
// in the file as 32 + 12 = 44, the byte 2C, so a Flag set to true is 2C 01 00 03 01.
class FlagAdapter : public BoxAdapter {
public:
    int typeId() const override { return 12; }
    std::type_index recordType() const override { return typeid(Flag); }
    QString typeName() const override { return QStringLiteral("Flag"); }
    void write(BoxWriter& writer, const BoxRecord& record) const override
    {
        writer.writeByte(1);
        writer.writeByte(0);
        // The value brings its own type byte: 03 for a bool, then 01 or 00.
        writer.writeValue(BoxValue::boolean(record.as<Flag>()->on));
    }
    BoxRecord read(BoxReader& reader) const override
    {
        Flag flag;
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            const int index = reader.readByte();
            // The value is read even when its index is unknown; skipping the read would leave the
            // reader in the middle of the field and garble what follows.
            const BoxValue value = reader.readValue();
            if (index == 0)
                flag.on = value.toBool();
        }
        return BoxRecord::of(flag);
    }
};

// A record that notes the thread it is encoded on.
struct Probe {
    bool operator==(const Probe&) const = default;
};

// Writes a record with no fields and leaves the encoding thread in a static, where the test can
// look it up after the put has settled.
class ProbeAdapter : public BoxAdapter {
public:
    int typeId() const override { return 14; }
    std::type_index recordType() const override { return typeid(Probe); }
    QString typeName() const override { return QStringLiteral("Probe"); }
    void write(BoxWriter& writer, const BoxRecord&) const override
    {
        encodedOn = QThread::currentThread();
        writer.writeByte(0);
    }
    BoxRecord read(BoxReader& reader) const override
    {
        // Consumes the zero field count that write() put there, so the reader ends exactly behind
        // the record.
        reader.readByte();
        return BoxRecord::of(Probe{});
    }
    // Atomic because the encoding thread stores it while the test reads it from its own thread.
    // Being static, it outlives a test and has to be cleared before use.
    static inline std::atomic<QThread*> encodedOn{nullptr};
};

// Builds the complete frame that a put of this key and value appends. The value goes by pointer
// because a null pointer there stands for a deletion.
QByteArray frameOf(const BoxAdapters& adapters, const QString& key, const BoxValue& value)
{
    BoxWriter writer(adapters);
    BoxFrames::append(writer, key, &value);
    return writer.take();
}

// Encodes a text key by hand: type byte 01, a one-byte length, then the characters. "x" becomes 01
// 01 78. The length is a single byte, so the key may have at most 255 bytes.
QByteArray keyBytes(const char* key)
{
    return QByteArray("\x01", 1) + char(qstrlen(key)) + QByteArray(key);
}

// Little-endian whatever the host's byte order, as counts and lengths are stored in the file.
QByteArray u32(quint32 v)
{
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

// The eight bytes of a stored number, without the type byte that goes before them.
QByteArray f64(double v)
{
    QByteArray out(8, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

// `depth` lists, each holding the next; the innermost is empty.
BoxValue nestedLists(int depth)
{
    BoxValue value = BoxValue::list({});
    // Runs depth - 1 times, since the innermost list already counts as one level: a depth of 3
    // gives a list in a list in a list.
    for (int i = 1; i < depth; ++i)
        value = BoxValue::list({value});
    return value;
}

// Equal and alike down to the bits: a double by its bits (NaN, -0), a
// date-time also by whether it is in UTC.
bool identical(const BoxValue& a, const BoxValue& b)
{
    // The == operator is wrong for this purpose: NaN differs from itself, and -0 equals 0.
    // Comparing the bytes accepts the first and tells the second apart.
    if (a.kind() == BoxValue::Kind::Double && b.kind() == BoxValue::Kind::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof(double)) == 0;
    }
    // Two date-times can name the same instant and still differ in being UTC, so that property is
    // compared on its own.
    if (a.kind() == BoxValue::Kind::DateTime && b.kind() == BoxValue::Kind::DateTime)
        return a == b && isUtcTime(a.toDateTime()) == isUtcTime(b.toDateTime());
    return a == b;
}

} // namespace

// Lets BoxValue travel through QVariant, which the data columns and QFETCH of this type need.
Q_DECLARE_METATYPE(BoxValue)

class TestLocalBox : public QObject {
    Q_OBJECT

    BoxAdapters m_adapters;
    // Made anew by init() and removed by cleanup(), so no test sees the files of another.
    std::unique_ptr<TempHome> m_home;

    QString dataPath() const { return m_home->filePath(QStringLiteral("applocaldata.box")); }
    QString compactionPath() const { return m_home->filePath(QStringLiteral("applocaldata.boxc")); }
    QString lockPath() const { return m_home->filePath(QStringLiteral("applocaldata.lock")); }

    // Starts an opening without waiting. Tests that expect a failure, or two openings at once, use
    // this one; the rest go through openBox.
    QFuture<std::shared_ptr<LocalBox>> opening() { return LocalBox::open(m_home->path(), kBox, m_adapters); }

    // Returns null when opening times out or fails, so callers check the pointer with QVERIFY
    // before they use it.
    std::shared_ptr<LocalBox> openBox()
    {
        auto future = opening();
        if (!settled(future) || !errorOf(future).isEmpty()) {
            qWarning() << "opening failed:" << errorOf(future);
            return nullptr;
        }
        return future.result();
    }

    // Puts and waits; returns the error text, empty on success.
    static QString put(LocalBox& box, const QString& key, const BoxValue& value)
    {
        // The key and value are visible in the box from here on; waiting is needed only to learn
        // whether the write reached the file.
        auto future = box.put(key, value);
        if (!settled(future))
            return QStringLiteral("timed out");
        return errorOf(future);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered once and before any opening, because the boxes and the BoxWriters in these
        // tests are all built on m_adapters.
        m_adapters.registerAdapter(std::make_shared<FlagAdapter>());
        m_adapters.registerAdapter(std::make_shared<ProbeAdapter>());
    }
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    void settingsFrameAndItsDeletionAreByteExact()
    {
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(put(*box, QStringLiteral("settings"), BoxValue::of(Flag{true})), QString());
        // The first four bytes are the frame's whole size, little-endian: 4 for the size itself,
        // 10 for the key, 5 for the record and 4 for the checksum make 23, or 17 in hex.
        const QByteArray frame = fromHex("17000000 0108 73657474696E6773 2C 01 00 0301 76FDE119");
        QCOMPARE(readFile(dataPath()), frame);

        auto removal = box->deleteKey(QStringLiteral("settings"));
        QVERIFY(settled(removal));
        QCOMPARE(errorOf(removal), QString());
        // A deletion is a frame that ends right after its key: 4 + 10 + 4 = 18 bytes, or 12 in
        // hex. It is appended, and the old frame stays in place.
        QCOMPARE(readFile(dataPath()), frame + fromHex("12000000 0108 73657474696E6773 8C371A82"));
        QVERIFY(box->get(QStringLiteral("settings")).isNull());
    }

    void checksumIsZlibsCrc32_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        // Each of the 16 lengths is tried from three start offsets, so the checksum also runs over
        // data that starts at an odd address. Length 0 checks that nothing gives zlib's initial
        // value.
        for (int length : {0, 1, 7, 8, 15, 16, 31, 63, 64, 65, 127, 255, 256, 721, 4099, 100000})
            for (int offset : {0, 1, 3})
                QTest::addRow("%d bytes at %d", length, offset) << offset << length;
    }
    void checksumIsZlibsCrc32()
    {
        QFETCH(int, offset);
        QFETCH(int, length);
        QByteArray bytes(offset + length, Qt::Uninitialized);
        // The buffer starts uninitialised, so the bytes before the offset are filled too. The
        // pattern mixes the index with its higher bits, which keeps it from repeating every 256
        // bytes.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + 7) ^ (i >> 3));
        const char* data = bytes.constData() + offset;
        const uLong zlib = ::crc32(0L, reinterpret_cast<const Bytef*>(data), uInt(length));
        QCOMPARE(BoxFrames::crc32Of(data, length), quint32(zlib));
    }

    void integerFiveIsADouble()
    {
        BoxWriter writer(m_adapters);
        writer.writeValue(BoxValue::integer(5));
        // Integers are stored as doubles. 5.0 is 4014000000000000 in hex, reversed here by the
        // little-endian order, behind type byte 01.
        QCOMPARE(writer.buffer(), fromHex("01 0000000000001440"));
    }

    void valuesSurviveReopening_data()
    {
        QTest::addColumn<BoxValue>("value");
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
        QTest::newRow("null") << BoxValue();
        // The magnitude is 2^53 - 1, inside the range where each integer has its own double.
        QTest::newRow("integer") << BoxValue::integer(-9007199254740991LL);
        QTest::newRow("double") << BoxValue::real(125.5);
        QTest::newRow("bool") << BoxValue::boolean(false);
        QTest::newRow("text") << BoxValue::text(QStringLiteral("Cafetería ñ 🍕"));
        // The explicit length keeps the leading zero byte; without it the literal would end there.
        QTest::newRow("bytes") << BoxValue::bytes(QByteArray("\x00\xff\x10", 3));
        QTest::newRow("int list") << BoxValue::intList({1, -2, 3});
        QTest::newRow("double list") << BoxValue::doubleList({0.5, -1.25});
        QTest::newRow("bool list") << BoxValue::boolList({true, false});
        QTest::newRow("text list") << BoxValue::textList({QStringLiteral("a"), QString()});
        QTest::newRow("nested list") << BoxValue::list({BoxValue(), BoxValue::list({BoxValue::of(Flag{true})})});
        QTest::newRow("map") << BoxValue::map({{BoxValue::text(QStringLiteral("k")), BoxValue::integer(1)}});
        QTest::newRow("utc date-time") << BoxValue::dateTime(utc);
        QTest::newRow("local date-time") << BoxValue::dateTime(utc.toLocalTime());
        QTest::newRow("big integer") << BoxValue::bigInt(QStringLiteral("123456789012345678901234567890"));
        // Holds an integer key and a text key, so both kinds of BoxKey go through the file.
        QTest::newRow("references") << BoxValue::references({QStringLiteral("other"), {BoxKey(7u), BoxKey(QStringLiteral("x"))}});
        QTest::newRow("record") << BoxValue::of(Flag{true});
    }
    void valuesSurviveReopening()
    {
        QFETCH(BoxValue, value);
        {
            // The inner scope lets go of the box before the next opening. While a box is held,
            // opening gives back the same object, and the read would come from memory.
            auto box = openBox();
            QVERIFY(box);
            QCOMPARE(put(*box, QStringLiteral("v"), value), QString());
            QVERIFY(box->get(QStringLiteral("v")) == value);
        }
        auto box = openBox();
        QVERIFY(box);
        QVERIFY(box->containsKey(QStringLiteral("v")));
        const BoxValue back = box->get(QStringLiteral("v"));
        QVERIFY(back == value);
        // Equality alone would not notice a UTC time coming back as local time, or the reverse.
        if (value.kind() == BoxValue::Kind::DateTime)
            QCOMPARE(back.toDateTime().timeSpec() == Qt::UTC, value.toDateTime().timeSpec() == Qt::UTC);
    }

    // Every value either reads back exactly from a reopened box or is
    // refused by put, leaving nothing behind: none is accepted and then
    // makes the box unreadable.
    void valuesAtTheLimits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<BoxValue>("value");
        QTest::addColumn<QString>("refusal"); // part of the error; empty: round-trips

        const QString k = QStringLiteral("v");
        const QString roundTrips;
        const QString integer = QStringLiteral("would read back as");
        constexpr qint64 twoTo53 = 9007199254740992LL;
        constexpr qint64 max64 = std::numeric_limits<qint64>::max();
        constexpr qint64 min64 = std::numeric_limits<qint64>::min();
        QTest::newRow("2^53") << k << BoxValue::integer(twoTo53) << roundTrips;
        QTest::newRow("-2^53") << k << BoxValue::integer(-twoTo53) << roundTrips;
        // No double lies at 2^53 + 1. The nearest even choice is 2^53, so the value would come
        // back one smaller, and put refuses it.
        QTest::newRow("2^53 + 1") << k << BoxValue::integer(twoTo53 + 1) << integer;
        QTest::newRow("2^62, held exactly") << k << BoxValue::integer(qint64(1) << 62) << roundTrips;
        // As a double this rounds up to 2^63, which does not fit in 64 bits. Reading maps that one
        // value back to 2^63 - 1, so it round-trips after all.
        QTest::newRow("2^63 - 1") << k << BoxValue::integer(max64) << roundTrips;
        // Rounds to 2^63 as well, but would then read back as 2^63 - 1, one too large.
        QTest::newRow("2^63 - 2") << k << BoxValue::integer(max64 - 1) << integer;
        // Rounds to -2^63, which is itself a valid integer, so the change would go unnoticed if
        // put did not refuse it.
        QTest::newRow("-(2^63 - 1)") << k << BoxValue::integer(-max64) << integer;
        QTest::newRow("-2^63") << k << BoxValue::integer(min64) << roundTrips;
        QTest::newRow("integer list with -2^63 and 2^63 - 1") << k << BoxValue::intList({min64, 0, max64}) << roundTrips;
        // One bad element is enough to refuse the whole list.
        QTest::newRow("integer list with 2^53 + 1") << k << BoxValue::intList({1, twoTo53 + 1}) << integer;
        QTest::newRow("integer deep in a list")
            << k << BoxValue::list({BoxValue::list({BoxValue::integer(-max64)})}) << integer;

        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("NaN") << k << BoxValue::real(std::numeric_limits<double>::quiet_NaN()) << roundTrips;
        QTest::newRow("+infinity") << k << BoxValue::real(inf) << roundTrips;
        QTest::newRow("-infinity") << k << BoxValue::real(-inf) << roundTrips;
        // identical() compares bits, so losing the sign of the zero would fail this row.
        QTest::newRow("-0") << k << BoxValue::real(-0.0) << roundTrips;
        QTest::newRow("smallest subnormal") << k << BoxValue::real(std::numeric_limits<double>::denorm_min()) << roundTrips;
        QTest::newRow("double list of the extremes")
            << k << BoxValue::doubleList({inf, -inf, -0.0, std::numeric_limits<double>::max()}) << roundTrips;

        // U+FEFF also serves as a byte-order mark, and a decoder that treats it as one drops it
        // from the start of a text. The rows below require it to survive in values, list elements
        // and keys.
        const QString bom(QChar(0xFEFF));
        QTest::newRow("text with a leading mark") << k << BoxValue::text(bom + QStringLiteral("texto")) << roundTrips;
        QTest::newRow("text that is only the mark") << k << BoxValue::text(bom) << roundTrips;
        QTest::newRow("text with two leading marks") << k << BoxValue::text(bom + bom + QStringLiteral("x")) << roundTrips;
        QTest::newRow("text list with leading marks")
            << k << BoxValue::textList({bom, bom + QStringLiteral("ñ"), QStringLiteral("a")}) << roundTrips;
        QTest::newRow("key with a leading mark") << bom + QStringLiteral("k") << BoxValue::integer(1) << roundTrips;
        // The mark takes three bytes in UTF-8, so 3 + 252 = 255, the longest key allowed.
        QTest::newRow("key of 255 bytes starting with the mark")
            << bom + QString(252, QLatin1Char('k')) << BoxValue::integer(1) << roundTrips;
        // One more letter gives 3 + 253 = 256 bytes. The text has 254 characters, so counting
        // characters instead of bytes would let it through.
        QTest::newRow("key of 256 bytes starting with the mark")
            << bom + QString(253, QLatin1Char('k')) << BoxValue::integer(1) << QStringLiteral("255 UTF-8 bytes");
        QTest::newRow("text beyond the basic plane") << k << BoxValue::text(QStringLiteral("🍕 ñ")) << roundTrips;
        // D83C is the first half of a surrogate pair, and the x after it is no second half. Such
        // text has no valid UTF-8 form and could not be read back.
        const QString surrogate = QString(QChar(0xD83C)) + QStringLiteral("x");
        QTest::newRow("text with a lone surrogate") << k << BoxValue::text(surrogate) << QStringLiteral("surrogate");
        QTest::newRow("text ending in a lone surrogate")
            << k << BoxValue::textList({QStringLiteral("a"), QStringLiteral("b") + QChar(0xDC00)})
            << QStringLiteral("surrogate");
        QTest::newRow("key with a lone surrogate") << surrogate << BoxValue::integer(1) << QStringLiteral("surrogate");

        // The innermost empty list sits on level 64, the deepest one accepted.
        QTest::newRow("nesting at the limit") << k << nestedLists(64) << roundTrips;
        QTest::newRow("nesting one past the limit") << k << nestedLists(65) << QStringLiteral("nested");
        // A record's fields lie one level below it.
        BoxValue deepRecord = BoxValue::of(Flag{true});
        // After 62 lists the record is on level 63 and its bool on level 64. The second row below
        // adds a list, which moves the bool to level 65.
        for (int i = 0; i < 62; ++i)
            deepRecord = BoxValue::list({deepRecord});
        QTest::newRow("record whose field is at the limit") << k << deepRecord << roundTrips;
        QTest::newRow("record whose field is one past the limit")
            << k << BoxValue::list({deepRecord}) << QStringLiteral("nested");

        // One instant in several forms: the rows that follow differ in how the QDateTime describes
        // its zone, and each has to come back with the same answer from isUtcTime.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1709316300123, Qt::UTC);
        QTest::newRow("time in UTC") << k << BoxValue::dateTime(utc) << roundTrips;
        QTest::newRow("time at offset zero") << k << BoxValue::dateTime(utc.toOffsetFromUtc(0)) << roundTrips;
        QTest::newRow("time in the UTC zone") << k << BoxValue::dateTime(utc.toTimeZone(QTimeZone::utc())) << roundTrips;
        QTest::newRow("time at another offset") << k << BoxValue::dateTime(utc.toOffsetFromUtc(-21600)) << roundTrips;
        QTest::newRow("local time") << k << BoxValue::dateTime(utc.toLocalTime()) << roundTrips;
        // The greatest distance from the epoch, in milliseconds, accepted in either direction; a
        // single millisecond more is refused.
        const qint64 maxMillis = 8640000000000000LL;
        QTest::newRow("latest time") << k << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(maxMillis, Qt::UTC))
                                     << roundTrips;
        QTest::newRow("earliest time")
            << k << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(-maxMillis, Qt::UTC)) << roundTrips;
        QTest::newRow("time after the latest")
            << k << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(maxMillis + 1, Qt::UTC))
            << QStringLiteral("out of range");
        QTest::newRow("invalid time") << k << BoxValue::dateTime(QDateTime()) << QStringLiteral("invalid");
        // U+0661 is a digit in another script, above the 00 to FF range that Latin-1 covers.
        QTest::newRow("big integer beyond Latin-1")
            << k << BoxValue::bigInt(QStringLiteral("12") + QChar(0x0661)) << QStringLiteral("Latin-1");
    }
    void valuesAtTheLimits()
    {
        QFETCH(QString, key);
        QFETCH(BoxValue, value);
        QFETCH(QString, refusal);
        {
            auto box = openBox();
            QVERIFY(box);
            const QString error = put(*box, key, value);
            // The rows come in two sorts. With a refusal text the put must fail and leave neither
            // a key nor a byte in the file; otherwise the test goes on to reopen the box.
            if (!refusal.isEmpty()) {
                QVERIFY2(error.contains(refusal), qPrintable(error));
                // A put shows its value at once, so this also proves that a refused one is taken
                // back from memory.
                QVERIFY(!box->containsKey(key));
                QCOMPARE(QFileInfo(dataPath()).size(), 0);
                return;
            }
            QCOMPARE(error, QString());
        }
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(box->length(), 1);
        QVERIFY(box->containsKey(key));
        // Uses identical() rather than ==, since the rows contain NaN, -0 and times that differ
        // only in being UTC.
        QVERIFY(identical(box->get(key), value));
        // The rows with a key of their own that get this far start it with the mark. Their key
        // without its first character must not be found, so the mark is a real part of the key.
        if (key != QStringLiteral("v"))
            QVERIFY(!box->containsKey(key.mid(1)));
    }

    // What earlier versions wrote for the largest integers still reads.
    void storedIntegers_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("error");
        const QString outOfRange = QStringLiteral("out of range");
        // The double that 2^63 - 1 is stored as. It is one past the largest integer, yet must read
        // as that integer, not as an error.
        QTest::newRow("2^63") << 9223372036854775808.0 << std::numeric_limits<qint64>::max() << QString();
        QTest::newRow("-2^63") << -9223372036854775808.0 << std::numeric_limits<qint64>::min() << QString();
        // The fraction is cut off toward zero, so 2.9 gives 2 and -2.9 gives -2; rounding down
        // would give -3.
        QTest::newRow("2.9 truncated") << 2.9 << qint64(2) << QString();
        QTest::newRow("-2.9 truncated") << -2.9 << qint64(-2) << QString();
        QTest::newRow("2^64") << 18446744073709551616.0 << qint64(0) << outOfRange;
        // Doubles of this size are 2048 apart, so this is -2^63 - 2048, the first one below the
        // range.
        QTest::newRow("below -2^63") << -9223372036854777856.0 << qint64(0) << outOfRange;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << outOfRange;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64(0) << outOfRange;
    }
    void storedIntegers()
    {
        QFETCH(double, stored);
        QFETCH(qint64, expected);
        QFETCH(QString, error);
        // The frame is made by hand because a put could not store most of these numbers under an
        // integer's type byte. The content is a key, type byte 01 and the eight bytes of the
        // double.
        writeFile(dataPath(), frameAround(keyBytes("i") + '\x01' + f64(stored)));
        auto future = opening();
        QVERIFY(settled(future));
        QVERIFY2(errorOf(future).contains(error), qPrintable(errorOf(future)));
        if (error.isEmpty())
            QCOMPARE(future.result()->get(QStringLiteral("i")).toInt(), expected);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("keptBytes"); // the file's length after opening
        QTest::addColumn<QString>("error");

        // Three sound frames of different kinds: a text, a number and a record. The rows damage
        // them in turn, or place bad frames between them.
        const QByteArray a = frameOf(m_adapters, QStringLiteral("a"), BoxValue::text(QStringLiteral("alpha")));
        const QByteArray b = frameOf(m_adapters, QStringLiteral("b"), BoxValue::integer(2));
        const QByteArray c = frameOf(m_adapters, QStringLiteral("c"), BoxValue::of(Flag{true}));
        const QStringList all{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
        const int abSize = int(a.size() + b.size());

        QTest::newRow("intact") << a + b + c << all << int(a.size() + b.size() + c.size()) << QString();
        // Tries each length a torn append can leave, from one byte to one short of the whole. The
        // incomplete frame is dropped, a and b stay, and the file is cut back to abSize.
        for (int cut = 1; cut < c.size(); ++cut)
            QTest::addRow("last frame cut after %d bytes", cut) << a + b + c.left(cut) << ab << abSize << QString();

        QByteArray flipped = b;
        // One changed bit breaks the checksum of b. Reading cannot go on past it, so c is lost as
        // well although its own bytes are intact.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
        QTest::newRow("flipped bit mid-file drops the later intact frame")
            << a + flipped + c << QStringList{QStringLiteral("a")} << int(a.size()) << QString();

        // Only the size field is replaced. A frame needs four bytes for its size and four for its
        // checksum, so a size below 8 cannot be real and ends the good part of the file.
        for (quint32 length : {0u, 4u, 7u}) {
            QByteArray shortFrame = c;
            qToLittleEndian(length, shortFrame.data());
            QTest::addRow("frame length %u", length) << a + b + shortFrame << ab << abSize << QString();
        }
        QByteArray huge = c;
        // A size that reaches past the end of the file looks the same as a torn append and is
        // treated like one.
        qToLittleEndian(quint32(0xFFFFFFF0u), huge.data());
        QTest::newRow("frame longer than the file") << a + b + huge << ab << abSize << QString();

        const QString notEnough = QStringLiteral("Not enough bytes available.");
        const QByteArray k = keyBytes("x");
        struct Bad {
            const char* name;
            QByteArray content;
            QString error;
        };
        // These frames have a valid checksum around content that cannot be decoded. That is no
        // torn write: opening fails with an error and changes nothing in the file, instead of
        // dropping data.
        const QList<Bad> bad{
            {"unknown type byte", k + '\x0d',
                QStringLiteral("Cannot read, unknown typeId: 13. Did you forget to register an adapter?")},
            {"record without adapter", k + char(32 + 99),
                QStringLiteral("Cannot read, unknown typeId: 131. Did you forget to register an adapter?")},
            {"unknown key type", QByteArray("\x02\x01x\x00", 4),
                QStringLiteral("Unsupported key type. Frame might be corrupted.")},
            {"invalid UTF-8 text", k + '\x04' + u32(2) + "\xc3\x28", QStringLiteral("Invalid UTF-8 text.")},
            {"invalid UTF-8 key", QByteArray("\x01\x02\xc3\x28\x00", 5), QStringLiteral("Invalid UTF-8 text.")},
            {"list count larger than the file", k + '\x0a' + u32(0xFFFFFFFFu), notEnough},
            {"map count larger than the file", k + '\x0b' + u32(0x40000000u), notEnough},
            {"byte count larger than the file", k + '\x05' + u32(0x7FFFFFFFu), notEnough},
            {"double list count larger than the file", k + '\x07' + u32(0x20000000u), notEnough},
            {"text length larger than the file", k + '\x04' + u32(0xFFFFFFFFu), notEnough},
            {"value runs past the frame", k + '\x02' + QByteArray(3, '\0'), notEnough},
        };
        for (const Bad& row : bad) {
            // A sound frame stands on either side, and the expected length is the whole file:
            // neither the bad frame nor the one after it may be cut off.
            const QByteArray file = a + frameAround(row.content) + b;
            QTest::newRow(row.name) << file << QStringList() << int(file.size()) << row.error;
        }
        // Values that a later frame supersedes are never built, yet proven readable.
        const QByteArray superseded = a + frameAround(k + '\x0d') + frameOf(m_adapters, QStringLiteral("x"), BoxValue());
        // The later null for x makes the bad frame obsolete, but opening still fails on it.
        QTest::newRow("unreadable value superseded later") << superseded << QStringList() << int(superseded.size())
            << QStringLiteral("Cannot read, unknown typeId: 13. Did you forget to register an adapter?");
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, kept);
        QFETCH(int, keptBytes);
        QFETCH(QString, error);

        writeFile(dataPath(), file);
        auto future = opening();
        QVERIFY(settled(future));
        QCOMPARE(errorOf(future), error);
        // Covers both outcomes: after a recovery the file is shortened to its good frames, and
        // after an error keptBytes is the full length, so it must be untouched.
        QCOMPARE(readFile(dataPath()), file.left(keptBytes));
        if (!error.isEmpty())
            return;
        auto box = future.result();
        QCOMPARE(box->length(), kept.size());
        for (const QString& key : kept)
            QVERIFY(box->containsKey(key));
        if (kept.contains(QStringLiteral("a")))
            QCOMPARE(box->get(QStringLiteral("a")).toText(), QStringLiteral("alpha"));

        // Writing after a recovery continues the good frames.
        QCOMPARE(put(*box, QStringLiteral("z"), BoxValue::integer(1)), QString());
        // Dropped first so that the next opening reads the file and finds the new frame joined to
        // the recovered ones.
        box.reset();
        auto again = openBox();
        QVERIFY(again);
        QCOMPARE(again->length(), kept.size() + 1);
    }

    // Large files are decoded on several threads; the earliest bad frame
    // must still decide, whichever thread meets it.
    void largeFileStopsAtTheEarliestBadFrame_data()
    {
        // The first three columns are frame indexes, with -1 for none. keptFrames counts for rows
        // without an error; when opening fails, the test returns before it is used.
        QTest::addColumn<int>("flippedFrame");
        QTest::addColumn<int>("unknownTypeFrame");
        QTest::addColumn<int>("badKeyFrame");
        QTest::addColumn<bool>("tornTail");
        QTest::addColumn<int>("keptFrames");
        QTest::addColumn<QString>("error");
        const QString unknown = QStringLiteral("Cannot read, unknown typeId: 13. Did you forget to register an adapter?");
        const QString badKey = QStringLiteral("Unsupported key type. Frame might be corrupted.");
        // Frame 5000 ends the good part, so the unknown type in frame 5500 is never reached: 5000
        // frames stay and there is no error.
        QTest::newRow("checksum error before a decoding error") << 5000 << 5500 << -1 << false << 5000 << QString();
        // The same two kinds of damage the other way round. Frame 1000 comes first and its
        // checksum holds, so opening fails although a later frame is broken too.
        QTest::newRow("decoding error before a checksum error") << 5000 << 1000 << -1 << false << 0 << unknown;
        QTest::newRow("checksum error near the start") << 3 << -1 << -1 << false << 3 << QString();
        QTest::newRow("decoding error in the last frame") << -1 << 5999 << -1 << false << 0 << unknown;
        QTest::newRow("intact") << -1 << -1 << -1 << false << 6000 << QString();
        QTest::newRow("checksum error before a bad key") << 5000 << -1 << 5500 << false << 5000 << QString();
        QTest::newRow("bad key before a checksum error") << 5000 << -1 << 1000 << false << 0 << badKey;
        QTest::newRow("bad key late in the file") << -1 << -1 << 4000 << false << 0 << badKey;
        QTest::newRow("checksum error before a torn tail") << 3000 << -1 << -1 << true << 3000 << QString();
        QTest::newRow("torn tail") << -1 << -1 << -1 << true << 6000 << QString();
    }
    void largeFileStopsAtTheEarliestBadFrame()
    {
        QFETCH(int, flippedFrame);
        QFETCH(int, unknownTypeFrame);
        QFETCH(int, badKeyFrame);
        QFETCH(bool, tornTail);
        QFETCH(int, keptFrames);
        QFETCH(QString, error);
        // Some megabytes, so that several threads check the frames.
        const BoxValue padding = BoxValue::text(QString(1000, QLatin1Char('x')));
        QByteArray file;
        qsizetype keptBytes = 0;
        // 6000 frames of a little over 1000 bytes each, about six megabytes together.
        for (int i = 0; i < 6000; ++i) {
            const QByteArray key = keyBytes(qPrintable(QStringLiteral("k%1").arg(i)));
            QByteArray frame = i == unknownTypeFrame ? frameAround(key + '\x0d')
                : i == badKeyFrame                   ? frameAround(QByteArray("\x02\x01x\x00", 4))
                                                     : frameOf(m_adapters, QStringLiteral("k%1").arg(i), BoxValue::list({BoxValue::integer(i), padding}));
            // Byte 6 is the first character of the key, after four size bytes, the key's type and
            // its length. The checksum no longer matches, while the size still leads to the next
            // frame.
            if (i == flippedFrame)
                frame[6] = char(frame[6] ^ 0x01);
            // Taken before the frame is added, so it is the offset at which the first dropped
            // frame begins.
            if (i == keptFrames)
                keptBytes = file.size();
            file += frame;
        }
        // The loop never reaches index 6000, so when all the frames are kept their total is taken
        // here, before the torn tail is added.
        if (keptFrames == 6000)
            keptBytes = file.size();
        // The frame has more than 1000 bytes, so its first 100 are certain to be incomplete.
        if (tornTail)
            file += frameOf(m_adapters, QStringLiteral("k6000"), padding).left(100);
        writeFile(dataPath(), file);
        auto future = opening();
        QVERIFY(settled(future));
        QCOMPARE(errorOf(future), error);
        if (!error.isEmpty()) {
            QCOMPARE(readFile(dataPath()), file);
            return;
        }
        QCOMPARE(future.result()->length(), keptFrames);
        QCOMPARE(QFileInfo(dataPath()).size(), keptBytes);
        if (keptFrames > 0) {
            // The last kept frame shows that the cut came at the right place and that its number
            // still goes with its own key.
            const BoxValue last = future.result()->get(QStringLiteral("k%1").arg(keptFrames - 1));
            QCOMPARE(last.toList().value(0).toInt(), keptFrames - 1);
            QVERIFY(last.toList().value(1) == padding);
        }
    }

    // A list of some megabytes is built on several threads: it must come
    // back whole and in order, and fail where reading it in order fails.
    void largeListsReadBackWhole_data()
    {
        QTest::addColumn<int>("unknownTypeAt"); // element with an unknown record type; -1: none
        QTest::addColumn<int>("invalidTextAt"); // element with invalid UTF-8; -1: none
        QTest::addColumn<int>("nesting"); // levels of lists around each element's number
        QTest::addColumn<QString>("error");
        const QString unknown = QStringLiteral("Cannot read, unknown typeId: 131. Did you forget to register an adapter?");
        const QString invalid = QStringLiteral("Invalid UTF-8 text.");
        QTest::newRow("intact") << -1 << -1 << 1 << QString();
        // The list, an element, 61 lists and the number: 64 levels.
        QTest::newRow("elements nested to the limit") << -1 << -1 << 62 << QString();
        QTest::newRow("unreadable first element") << 0 << -1 << 1 << unknown;
        QTest::newRow("unreadable element near the end") << 2990 << -1 << 1 << unknown;
        // Element 1500 comes before 2000, so the invalid text must be reported, even if a thread
        // meets the other error sooner. The next row swaps the two.
        QTest::newRow("invalid text before an unreadable element") << 2000 << 1500 << 1 << invalid;
        QTest::newRow("invalid text after an unreadable element") << 1500 << 2000 << 1 << unknown;
        QTest::newRow("invalid text in the last element") << -1 << 2999 << 1 << invalid;
    }
    void largeListsReadBackWhole()
    {
        QFETCH(int, unknownTypeAt);
        QFETCH(int, invalidTextAt);
        QFETCH(int, nesting);
        QFETCH(QString, error);
        // The ñ is encoded as C3 B1, a pair of bytes that occurs once in each element and lets the
        // test find the n-th text.
        const BoxValue padding = BoxValue::text(QStringLiteral("ñ") + QString(1000, QLatin1Char('x')));
        BoxValue::List elements;
        for (int i = 0; i < 3000; ++i) {
            BoxValue element = BoxValue::integer(i);
            // Adds nesting - 1 lists around the number, so a nesting of 1 leaves it bare.
            for (int level = 1; level < nesting; ++level)
                element = BoxValue::list({element});
            elements.append(BoxValue::list({element, padding, BoxValue::of(Flag{i % 2 == 0})}));
        }
        const BoxValue list = BoxValue::list(elements);
        QByteArray file = frameOf(m_adapters, QStringLiteral("articles"), list);
        QVERIFY(file.size() > 3000000);
        // The n-th occurrence of `bytes` in the frame.
        const auto nth = [&file](const QByteArray& bytes, int n) {
            // Starts at -1 so that the first search begins at offset 0; each later one begins a
            // byte after the last match. n = 0 therefore gives the first occurrence.
            qsizetype at = -1;
            for (int i = 0; i <= n; ++i)
                at = file.indexOf(bytes, at + 1);
            return at;
        };
        // Looks for the start of an encoded Flag: its type byte, one field, index 0 and the bool
        // type. Replacing the type byte with 32 + 99 = 131 names a record that has no adapter.
        if (unknownTypeAt >= 0)
            file[nth(QByteArray(1, char(32 + 12)) + QByteArray("\x01\x00\x03", 3), unknownTypeAt)] = char(32 + 99);
        // Replaces the second byte of the ñ. C3 must be followed by a continuation byte and "(" is
        // none, so the text is no longer valid UTF-8, while its length stays right.
        if (invalidTextAt >= 0)
            file[nth(QByteArray("\xc3\xb1"), invalidTextAt) + 1] = '(';
        // The last four bytes hold the checksum of everything before them, the size included. It
        // is computed again after the changes, so that the frame passes and the error comes from
        // decoding.
        const qsizetype content = file.size() - 4;
        qToLittleEndian(BoxFrames::crc32Of(file.constData(), content), file.data() + content);
        writeFile(dataPath(), file);
        auto future = opening();
        QVERIFY(settled(future));
        // A value this large is built on first use, not at opening: its
        // checksum holds, so the box opens and the read meets the error.
        QCOMPARE(errorOf(future), QString());
        std::shared_ptr<LocalBox> box = future.result();
        QVERIFY(!box->isBuilt(QStringLiteral("articles")));
        QCOMPARE(droppedErrorOf(*box, QStringLiteral("articles")), error);
        if (error.isEmpty()) {
            QVERIFY(box->get(QStringLiteral("articles")) == list);
            return;
        }
        // A value that cannot be built is dropped for good, as if never
        // stored, so that whoever stores the key next is not refused.
        QVERIFY(!box->containsKey(QStringLiteral("articles")));
        QVERIFY(box->get(QStringLiteral("articles")).isNull());
        // Reopening tells whether the drop reached the file; otherwise the bad value would be back
        // under its key.
        box.reset();
        box = openBox();
        QVERIFY(box);
        QVERIFY(!box->containsKey(QStringLiteral("articles")));
        const BoxValue fresh = BoxValue::list({BoxValue::integer(1), padding});
        QCOMPARE(put(*box, QStringLiteral("articles"), fresh), QString());
        QVERIFY(box->get(QStringLiteral("articles")) == fresh);
    }

    // A large value is built from the file long after opening proved its
    // checksum: bytes changed since then fail the read with the checksum's
    // error, even where they would still build, or build an error of their
    // own; a file cut short fails it too.
    void largeValueChangedAfterOpening_data()
    {
        // Each row names bytes to find, which occurrence of them to replace, and how much to cut
        // off the end. Unlike the test before it, this one leaves the stored checksum as it was.
        QTest::addColumn<QByteArray>("find"); // bytes to change; empty: none
        QTest::addColumn<int>("occurrence"); // which occurrence of them
        QTest::addColumn<QByteArray>("replace");
        QTest::addColumn<qint64>("cut"); // bytes cut off the file's end
        QTest::addColumn<QString>("error");
        const QString checksum = QStringLiteral("Stored value no longer matches its checksum.");
        const QByteArray flag = QByteArray(1, char(32 + 12)) + QByteArray("\x01\x00\x03", 3);
        QTest::newRow("unchanged") << QByteArray() << 0 << QByteArray() << qint64(0) << QString();
        // Matches overlap, so a run of 1000 x holds 997 of them, and number 1200, counted from 0,
        // lies in the second element's text. One letter becomes y, which still decodes; only the
        // checksum can tell.
        QTest::newRow("a text changed") << QByteArray("xxxx") << 1200 << QByteArray("xyxx") << qint64(0) << checksum;
        // Decoding this would give an error about the unknown type, but the checksum's error has
        // to come first.
        QTest::newRow("an element unreadable") << flag << 10 << (QByteArray(1, char(32 + 99)) + flag.mid(1))
                                               << qint64(0) << checksum;
        QTest::newRow("the last element unreadable")
            << flag << 2999 << (QByteArray(1, char(32 + 99)) + flag.mid(1)) << qint64(0) << checksum;
        QTest::newRow("file cut short") << QByteArray() << 0 << QByteArray() << qint64(1)
                                        << QStringLiteral("Not enough bytes available.");
    }
    void largeValueChangedAfterOpening()
    {
        QFETCH(QByteArray, find);
        QFETCH(int, occurrence);
        QFETCH(QByteArray, replace);
        QFETCH(qint64, cut);
        QFETCH(QString, error);
        const BoxValue padding = BoxValue::text(QString(1000, QLatin1Char('x')));
        BoxValue::List elements;
        for (int i = 0; i < 3000; ++i)
            elements.append(BoxValue::list({BoxValue::integer(i), padding, BoxValue::of(Flag{i % 2 == 0})}));
        const BoxValue list = BoxValue::list(elements);
        writeFile(dataPath(), frameOf(m_adapters, QStringLiteral("articles"), list));
        auto box = openBox();
        QVERIFY(box);
        // Proves that the value is still encoded, so that the changes below reach the bytes it
        // will be built from.
        QVERIFY(!box->isBuilt(QStringLiteral("articles")));

        QByteArray file = readFile(dataPath());
        if (!find.isEmpty()) {
            qsizetype at = -1;
            for (int i = 0; i <= occurrence; ++i)
                at = file.indexOf(find, at + 1);
            QVERIFY(at > 0);
            // Find and replace have equal lengths in these rows, so nothing behind the change
            // moves.
            file.replace(at, replace.size(), replace);
        }
        file.chop(cut);
        // ReadWrite neither truncates nor replaces the file, so the change is made in the very
        // file the box has opened.
        QFile changed(dataPath());
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QCOMPARE(changed.write(file), file.size());
        // Writing fewer bytes leaves the old end in place, so the cut takes effect only through
        // this resize.
        QVERIFY(changed.resize(file.size()));
        changed.close();

        QCOMPARE(droppedErrorOf(*box, QStringLiteral("articles")), error);
        if (error.isEmpty())
            QVERIFY(box->get(QStringLiteral("articles")) == list);
        else
            QVERIFY(!box->containsKey(QStringLiteral("articles")));
    }

    // Values left encoded at opening are read from the file later: writes,
    // a failed write, a compaction and a torn tail must not lose or mix them.
    void deferredValuesOutliveWritesCompactionAndCrashes()
    {
        // A text of 300000 letters is large enough to stay encoded at opening, while the integer
        // is not. A different letter for each write shows which version came back.
        const auto large = [](char fill) { return BoxValue::text(QString(300000, QLatin1Char(fill))); };
        const BoxValue small = BoxValue::integer(42);
        {
            auto box = openBox();
            QVERIFY(box);
            // "a" after "b": the compaction moves it to the file's start.
            QCOMPARE(put(*box, QStringLiteral("b"), large('b')), QString());
            QCOMPARE(put(*box, QStringLiteral("a"), large('a')), QString());
            QCOMPARE(put(*box, QStringLiteral("s"), small), QString());
        }
        auto box = openBox();
        QVERIFY(box);
        // The checks for isBuilt come before any get, because a get is what builds the value.
        QVERIFY(!box->isBuilt(QStringLiteral("a")));
        QVERIFY(!box->isBuilt(QStringLiteral("b")));
        QVERIFY(box->get(QStringLiteral("s")) == small);

        // A write that fails puts back the value it replaced, still unread.
        {
            // Leaves room for 100 more bytes, far less than the new frame needs, so the append
            // fails part of the way.
            FileSizeLimit limit(QFileInfo(dataPath()).size() + 100);
            auto failing = box->put(QStringLiteral("a"), large('x'));
            QVERIFY(settled(failing));
            QVERIFY(!errorOf(failing).isEmpty());
        }
        // The old value returns as it was, still encoded; building it merely to restore it would
        // show up here.
        QVERIFY(!box->isBuilt(QStringLiteral("a")));

        // Rewriting "b" until the superseded bytes compact the file moves
        // "a" while nothing has read it yet.
        const qint64 before = QFileInfo(dataPath()).size();
        // With frames of equal size F, two writes leave 2F superseded in a file slightly over 4F,
        // not yet half. The third makes it 3F of about 5F, and the file is compacted.
        for (char fill : {'c', 'd', 'e'})
            QCOMPARE(put(*box, QStringLiteral("b"), large(fill)), QString());
        // Three more frames alone would take over 900000 bytes, so less growth than that means a
        // compaction took place.
        QVERIFY(QFileInfo(dataPath()).size() < before + 3 * 300000);
        QCOMPARE(box->supersededCount(), 0);
        // The first read of a since opening. Its frame has moved to another offset, so an offset
        // remembered from before the compaction would give wrong bytes.
        QVERIFY(box->get(QStringLiteral("a")) == large('a'));
        QVERIFY(box->get(QStringLiteral("b")) == large('e'));
        QCOMPARE(put(*box, QStringLiteral("t"), small), QString());
        box.reset();

        // A crash tears the last append: the reopened box drops the torn
        // frame and keeps every value before it, the large ones unread.
        QByteArray torn = readFile(dataPath());
        // Half a frame for b is added by hand, as an interrupted append would leave it. The value
        // e written earlier must remain the current one.
        const QByteArray last = frameOf(m_adapters, QStringLiteral("b"), large('f'));
        writeFile(dataPath(), torn + last.left(last.size() / 2));
        box = openBox();
        QVERIFY(box);
        QVERIFY(!box->isBuilt(QStringLiteral("a")));
        QCOMPARE(QFileInfo(dataPath()).size(), torn.size());
        // Writes after the recovery but before the large values are read, so their offsets must
        // still be right once the file has grown again.
        QCOMPARE(put(*box, QStringLiteral("s"), BoxValue::integer(7)), QString());
        QVERIFY(box->get(QStringLiteral("a")) == large('a'));
        QVERIFY(box->get(QStringLiteral("b")) == large('e'));
        QCOMPARE(box->get(QStringLiteral("s")).toInt(), 7);
        QVERIFY(box->get(QStringLiteral("t")) == small);
    }

    // A value put only encoded is kept so, as opening keeps a large one:
    // built when read, from its bytes until its frame is written and from
    // the frame after, through a compaction and a reopening alike.
    void valuesPutEncodedAloneAreBuiltWhenRead()
    {
        const auto large = [](char fill) { return BoxValue::text(QString(300000, QLatin1Char(fill))); };
        // Encodes the value alone, without key, size or checksum: that is the form putEncoded
        // takes.
        const auto encoded = [this](const BoxValue& value) {
            BoxWriter writer(m_adapters);
            writer.writeValue(value);
            return writer.take();
        };
        auto box = openBox();
        QVERIFY(box);
        auto putting = box->putEncoded(QStringLiteral("a"), encoded(large('a')));
        // Checked before the future is waited for: the key is already there, its value still
        // unbuilt. The get on the next line then has to build it whether or not the frame is in
        // the file.
        QVERIFY(!box->isBuilt(QStringLiteral("a")));
        QVERIFY(box->get(QStringLiteral("a")) == large('a'));
        QVERIFY(settled(putting));
        QCOMPARE(errorOf(putting), QString());
        // The frame is the one a put of the value writes.
        QCOMPARE(readFile(dataPath()), frameOf(m_adapters, QStringLiteral("a"), large('a')));

        auto second = box->putEncoded(QStringLiteral("c"), encoded(large('c')));
        QVERIFY(settled(second));
        // The write has settled and c is still encoded. It is left unread on purpose, so that the
        // compaction below has to move it in that state.
        QVERIFY(!box->isBuilt(QStringLiteral("c")));
        const qint64 before = QFileInfo(dataPath()).size();
        for (char fill : {'d', 'e', 'f'})
            QCOMPARE(put(*box, QStringLiteral("a"), large(fill)), QString());
        // Growing by less than the three new frames shows that the file was compacted in between.
        QVERIFY(QFileInfo(dataPath()).size() < before + 3 * 300000);
        QVERIFY(box->get(QStringLiteral("c")) == large('c'));

        auto third = box->putEncoded(QStringLiteral("g"), encoded(large('g')));
        QVERIFY(settled(third));
        // After the reopening c is read from the compacted part of the file and g from a frame
        // appended later.
        box.reset();
        box = openBox();
        QVERIFY(box);
        QVERIFY(box->get(QStringLiteral("c")) == large('c'));
        QVERIFY(box->get(QStringLiteral("g")) == large('g'));

        // No bytes would be a deletion.
        auto empty = box->putEncoded(QStringLiteral("c"), QByteArray());
        QVERIFY(settled(empty));
        // A frame without value bytes means a deletion, so accepting an empty array would quietly
        // remove c.
        QVERIFY(!errorOf(empty).isEmpty());
        QVERIFY(box->get(QStringLiteral("c")) == large('c'));
    }

    void bytesPutEncodedThatCannotBeReadAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");

        const QString notEnough = QStringLiteral("Not enough bytes available.");
        BoxWriter writer(m_adapters);
        writer.writeValue(BoxValue::list({BoxValue::text(QString(700000, QLatin1Char('l'))),
                                          BoxValue::text(QString(700000, QLatin1Char('m')))}));
        // Two texts of 700000 letters make a value of over a megabyte, so the last row tests a
        // large list as well as the short inputs.
        const QByteArray largeList = writer.take();
        QTest::newRow("unknown type byte") << QByteArray(1, '\x0d')
            << QStringLiteral("Cannot read, unknown typeId: 13. Did you forget to register an adapter?");
        QTest::newRow("record without adapter") << QByteArray(1, char(32 + 99))
            << QStringLiteral("Cannot read, unknown typeId: 131. Did you forget to register an adapter?");
        QTest::newRow("invalid UTF-8 text") << QByteArray(1, '\x04') + u32(2) + "\xc3\x28"
            << QStringLiteral("Invalid UTF-8 text.");
        // The count promises three elements, but a single null follows; the second element finds
        // no bytes left.
        QTest::newRow("list count larger than the bytes") << QByteArray(1, '\x0a') + u32(3) + '\x00' << notEnough;
        // With the last byte gone, the second text claims one byte more than there is.
        QTest::newRow("large list cut short") << largeList.left(largeList.size() - 1) << notEnough;
    }

    // Bytes from outside the box that do not read as a value are never
    // written: the key keeps its value, and the box still opens.
    void bytesPutEncodedThatCannotBeReadAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const BoxValue kept = BoxValue::text(QStringLiteral("kept"));
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(put(*box, QStringLiteral("x"), kept), QString());
        // Taken after the first put, so that an unchanged size proves the refused bytes never
        // reached the file.
        const qint64 before = QFileInfo(dataPath()).size();

        auto putting = box->putEncoded(QStringLiteral("x"), bytes);
        QVERIFY(settled(putting));
        QCOMPARE(errorOf(putting), error);
        QVERIFY(box->get(QStringLiteral("x")) == kept);
        QCOMPARE(QFileInfo(dataPath()).size(), before);

        // Reopening reads the frames again, and a bad one among them would make opening itself
        // fail.
        box.reset();
        box = openBox();
        QVERIFY(box);
        QVERIFY(box->get(QStringLiteral("x")) == kept);
    }

    void largeFileReplaysRewritesAndDeletions()
    {
        QByteArray file;
        for (int i = 0; i < 3000; ++i)
            file += frameOf(m_adapters, QStringLiteral("k%1").arg(i), BoxValue::integer(i));
        // The second pass goes over the same keys: the first 1500 get the negated number and the
        // other 1500 are deleted.
        for (int i = 0; i < 3000; ++i) {
            const QString key = QStringLiteral("k%1").arg(i);
            if (i < 1500) {
                file += frameOf(m_adapters, key, BoxValue::integer(-i));
            } else {
                BoxWriter writer(m_adapters);
                BoxFrames::append(writer, key, nullptr);
                file += writer.take();
            }
        }
        // A deleted key written again counts as new.
        file += frameOf(m_adapters, QStringLiteral("k2999"), BoxValue::integer(7));
        writeFile(dataPath(), file);
        auto box = openBox();
        QVERIFY(box);
        // 1500 rewritten keys and k2999, which came back after its deletion.
        QCOMPARE(box->length(), 1501);
        // 1500 frames replaced by a rewrite and 1500 ended by a deletion. Writing k2999 again
        // supersedes nothing, since the key was gone.
        QCOMPARE(box->supersededCount(), 3000);
        QCOMPARE(box->get(QStringLiteral("k1499")).toInt(), -1499);
        QVERIFY(!box->containsKey(QStringLiteral("k1500")));
        QCOMPARE(box->get(QStringLiteral("k2999")).toInt(), 7);
    }

    void missingFileIsCreatedEmpty()
    {
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(box->length(), 0);
        QVERIFY(QFile::exists(dataPath()));
        QCOMPARE(QFileInfo(dataPath()).size(), 0);
        // The lock is a file of its own, made at opening and left empty; the data file is not used
        // for locking.
        QVERIFY(QFile::exists(lockPath()));
        QCOMPARE(QFileInfo(lockPath()).size(), 0);
    }

    void rewrittenKeyCountsAsSupersededAtOpening()
    {
        {
            auto box = openBox();
            QVERIFY(box);
            QCOMPARE(put(*box, QStringLiteral("k"), BoxValue::integer(1)), QString());
            QCOMPARE(put(*box, QStringLiteral("k"), BoxValue::integer(2)), QString());
        }
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(box->get(QStringLiteral("k")).toInt(), 2);
        // The count is worked out again from the frames at opening, so it is not lost with the
        // first box.
        QCOMPARE(box->supersededCount(), 1);
    }

    void nullIsStoredAndAbsentDeleteWritesNothing()
    {
        auto box = openBox();
        QVERIFY(box);
        auto removal = box->deleteKey(QStringLiteral("none"));
        // Finished on return without waiting, because there is nothing to write for a key that is
        // not there.
        QVERIFY(removal.isFinished());
        QCOMPARE(errorOf(removal), QString());
        QCOMPARE(QFileInfo(dataPath()).size(), 0);

        QCOMPARE(put(*box, QStringLiteral("n"), BoxValue()), QString());
        // A stored null still has its type byte, 00, and that byte alone sets its frame apart from
        // a deletion.
        QCOMPARE(readFile(dataPath()), frameAround(keyBytes("n") + '\0'));
        // get() gives null for a missing key too, so containsKey is what tells the two apart.
        QVERIFY(box->containsKey(QStringLiteral("n")));
        QVERIFY(box->get(QStringLiteral("n")).isNull());
    }

    void keysLongerThan255BytesAreRefused()
    {
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(put(*box, QString(255, QLatin1Char('k')), BoxValue::integer(1)), QString());
        // 128 two-byte characters: 256 UTF-8 bytes.
        const QString tooLong(128, QChar(0x00F1));
        // 128 characters would pass a limit counted in characters; ñ takes two bytes, so the key
        // is one byte too long.
        QVERIFY(!put(*box, tooLong, BoxValue::integer(1)).isEmpty());
        QVERIFY(!box->containsKey(tooLong));
        QCOMPARE(box->length(), 1);
    }

    void valueWithoutAdapterIsRefusedBeforeWriting()
    {
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(put(*box, QStringLiteral("k"), BoxValue::integer(1)), QString());
        const qint64 size = QFileInfo(dataPath()).size();
        // The unknown record is inside a list, so it is found in the course of encoding. Nothing
        // may have been written by then, and the key must keep its 1.
        const QString error = put(*box, QStringLiteral("k"), BoxValue::list({BoxValue::of(NotRegistered{3})}));
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write, unknown type: ")), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("NotRegistered")));
        QVERIFY(error.endsWith(QStringLiteral(". Did you forget to register an adapter?")));
        QCOMPARE(box->get(QStringLiteral("k")).toInt(), 1);
        QCOMPARE(QFileInfo(dataPath()).size(), size);
    }

    void writesAreSeenAtOnceAndAppendedInCallOrder()
    {
        QFuture<void> last;
        {
            auto box = openBox();
            QVERIFY(box);
            // Fifty writes over seven keys without waiting. Each get must already see its own put,
            // although the file may be far behind.
            for (int i = 0; i < 50; ++i) {
                last = box->put(QStringLiteral("k%1").arg(i % 7), BoxValue::integer(i));
                QCOMPARE(box->get(QStringLiteral("k%1").arg(i % 7)).toInt(), i);
            }
            auto removal = box->deleteKey(QStringLiteral("k0"));
            QVERIFY(!box->containsKey(QStringLiteral("k0")));
            QVERIFY(settled(removal));
            // Only the removal was waited for. Writes finish in call order, so the put issued
            // before it must be done as well.
            QVERIFY(last.isFinished());
        }
        auto box = openBox();
        QVERIFY(box);
        QVERIFY(!box->containsKey(QStringLiteral("k0")));
        // Expects the last i below 50 that leaves the remainder k: for k = 1 that is 49 - 48 % 7 =
        // 43, for k = 6 it is 48.
        for (int k = 1; k < 7; ++k)
            QCOMPARE(box->get(QStringLiteral("k%1").arg(k)).toInt(), 49 - ((49 - k) % 7));
    }

    void compactionThresholds_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("compactsAtSuperseded");
        // 61 superseded frames compact a box of 15 keys, while one of 500 keys must still be
        // uncompacted at 75, so the limit depends on the number of keys too.
        QTest::newRow("15 keys") << 15 << 61;
        QTest::newRow("500 keys") << 500 << 76;
    }
    void compactionThresholds()
    {
        QFETCH(int, keys);
        QFETCH(int, compactsAtSuperseded);
        auto box = openBox();
        QVERIFY(box);
        // Pads the number to four digits. The keys are then equally long, and so are the frames,
        // which lets the test compute file sizes by multiplication.
        auto key = [](int i) { return QStringLiteral("key%1").arg(i, 4, 10, QLatin1Char('0')); };
        for (int i = 0; i < keys; ++i)
            box->put(key(i), BoxValue::integer(i));
        const qint64 frame = frameOf(m_adapters, key(0), BoxValue::integer(0)).size();

        for (int n = 1; n <= compactsAtSuperseded; ++n) {
            auto write = box->put(key(n % keys), BoxValue::integer(1000 + n));
            QVERIFY(settled(write));
            QCOMPARE(errorOf(write), QString());
            // Until the last round, the file must grow by exactly one frame for each write, so a
            // compaction that comes too early is noticed.
            if (n < compactsAtSuperseded) {
                QCOMPARE(box->supersededCount(), n);
                QCOMPARE(QFileInfo(dataPath()).size(), frame * (keys + n));
            }
        }
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(QFileInfo(dataPath()).size(), frame * keys);
        QVERIFY(!QFile::exists(compactionPath()));

        // The compacted file holds the latest value of every key.
        box.reset();
        box = openBox();
        QVERIFY(box);
        QCOMPARE(box->length(), keys);
        QCOMPARE(box->supersededCount(), 0);
        // Goes over the most recent write of each rewritten key: n from 47 to 61 for 15 keys, and
        // from 1 to 76 for 500, where no key was rewritten twice.
        for (int n = std::max(1, compactsAtSuperseded - keys + 1); n <= compactsAtSuperseded; ++n)
            QCOMPARE(box->get(key(n % keys)).toInt(), 1000 + n);
    }

    // Superseded bytes past half of the file compact it too, once there are
    // enough of them: a large value written again and again keeps the file
    // at one or two copies of it.
    void compactionBySupersededBytes_data()
    {
        QTest::addColumn<int>("valueBytes");
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("copiesLeft");
        QTest::newRow("large value written twice") << 300000 << 2 << 2;
        // After the third write two of three copies are superseded, which is past half, so one is
        // left. The cycle then repeats: two copies, and back to one at the fifth and seventh
        // writes.
        QTest::newRow("large value written three times") << 300000 << 3 << 1;
        QTest::newRow("large value written seven times") << 300000 << 7 << 1;
        QTest::newRow("large value written eight times") << 300000 << 8 << 2;
        // Four of the five copies are superseded, some 240000 bytes. That is well past half of the
        // file, yet too few bytes to compact it.
        QTest::newRow("value below the floor written five times") << 60000 << 5 << 5;
    }
    void compactionBySupersededBytes()
    {
        QFETCH(int, valueBytes);
        QFETCH(int, writes);
        QFETCH(int, copiesLeft);
        auto box = openBox();
        QVERIFY(box);
        const BoxValue other = BoxValue::text(QStringLiteral("otro"));
        QCOMPARE(put(*box, QStringLiteral("other"), other), QString());
        // The frame of the other key stays current throughout, so each expected size is this plus
        // a whole number of large frames.
        const qint64 otherFrame = QFileInfo(dataPath()).size();
        const auto value = [valueBytes](int n) { return BoxValue::text(QString(valueBytes, QLatin1Char('a' + n))); };
        const qint64 frame = frameOf(m_adapters, QStringLiteral("articles"), value(0)).size();
        for (int n = 0; n < writes; ++n) {
            QCOMPARE(put(*box, QStringLiteral("articles"), value(n)), QString());
            // Checked after each write, not just at the end, so the file may not exceed two copies
            // even for a while; the row below the floor is allowed its five.
            QVERIFY(QFileInfo(dataPath()).size() <= otherFrame + frame * std::max(2, copiesLeft));
        }
        QCOMPARE(QFileInfo(dataPath()).size(), otherFrame + frame * copiesLeft);

        box.reset();
        box = openBox();
        QVERIFY(box);
        QCOMPARE(box->length(), 2);
        QVERIFY(box->get(QStringLiteral("articles")) == value(writes - 1));
        QVERIFY(box->get(QStringLiteral("other")) == other);
    }

    void valuesAreEncodedOffTheCallersThread()
    {
        auto box = openBox();
        QVERIFY(box);
        // Cleared first, so that a thread noted by an earlier encoding cannot pass for this one.
        ProbeAdapter::encodedOn = nullptr;
        // The probe is inside a list, so the adapter runs as part of encoding the whole value.
        QCOMPARE(put(*box, QStringLiteral("p"), BoxValue::list({BoxValue::of(Probe{})})), QString());
        QVERIFY(ProbeAdapter::encodedOn.load() != nullptr);
        QVERIFY(ProbeAdapter::encodedOn.load() != QThread::currentThread());
    }

    void openingDoesNotCompact()
    {
        QByteArray file = frameOf(m_adapters, QStringLiteral("other"), BoxValue::integer(0));
        // 65 writes of one key leave 64 superseded frames, more than the 61 that compact a box of
        // 15 keys, yet opening must leave the file as it is.
        for (int i = 0; i < 65; ++i)
            file += frameOf(m_adapters, QStringLiteral("k"), BoxValue::integer(i));
        writeFile(dataPath(), file);

        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(box->supersededCount(), 64);
        QCOMPARE(readFile(dataPath()), file);
        // The next write brings the compaction that opening left undone. It leaves the two current
        // frames, in the order other and k.
        QCOMPARE(put(*box, QStringLiteral("k"), BoxValue::integer(-1)), QString());
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(readFile(dataPath()), frameOf(m_adapters, QStringLiteral("other"), BoxValue::integer(0))
                + frameOf(m_adapters, QStringLiteral("k"), BoxValue::integer(-1)));
    }

    void leftoverCompactionFile()
    {
        const QByteArray a = frameOf(m_adapters, QStringLiteral("a"), BoxValue::integer(1));
        const QByteArray b = frameOf(m_adapters, QStringLiteral("b"), BoxValue::integer(2));
        // Only the compaction file: it becomes the data file.
        writeFile(compactionPath(), a);
        {
            // The scope ends the first box, so that the next opening looks at the files again
            // instead of returning the same object.
            auto box = openBox();
            QVERIFY(box);
            QVERIFY(box->containsKey(QStringLiteral("a")));
            QVERIFY(!QFile::exists(compactionPath()));
        }
        // Both: the data file wins and the compaction file goes.
        writeFile(compactionPath(), b);
        auto box = openBox();
        QVERIFY(box);
        QVERIFY(box->containsKey(QStringLiteral("a")));
        // The key b exists only in the compaction file, so finding it would mean that the files
        // were merged or the wrong one was taken.
        QVERIFY(!box->containsKey(QStringLiteral("b")));
        QVERIFY(!QFile::exists(compactionPath()));
    }

    void lockIsHeldAgainstAnotherProcess()
    {
        // Encoded before the fork, because the child must not allocate memory.
        const QByteArray lock = QFile::encodeName(lockPath());
        // Two pipes keep the processes in step: the child reports through one that it has the
        // lock, and waits on the other until it may exit.
        int release[2];
        int report[2];
        QCOMPARE(::pipe(release), 0);
        QCOMPARE(::pipe(report), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Only async-signal-safe calls between fork and _exit.
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT, 0644);
            // LOCK_NB makes a failed attempt return at once, so the child reports 0 instead of
            // hanging the test.
            const char locked = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? '1' : '0';
            (void)!::write(report[1], &locked, 1);
            // The child blocks here and keeps the lock until the parent writes a byte.
            char c;
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        char locked = 0;
        // Blocks until the child has reported, so the opening below cannot run before the lock is
        // taken.
        QCOMPARE(::read(report[0], &locked, 1), ssize_t(1));
        QCOMPARE(locked, '1');

        auto refused = opening();
        QVERIFY(settled(refused));
        const QString error = errorOf(refused);
        QVERIFY2(error.startsWith(QStringLiteral("Cannot lock ")), qPrintable(error));

        QCOMPARE(::write(release[1], "x", 1), ssize_t(1));
        int status = 0;
        // The lock goes when the child's descriptor closes at its exit, so the test waits for that
        // before it opens the box.
        QCOMPARE(::waitpid(child, &status, 0), child);

        auto box = openBox();
        QVERIFY(box);
        ::close(release[0]);
        ::close(release[1]);
        ::close(report[0]);
        ::close(report[1]);

        // And the other way round: our lock keeps the other process out.
        const pid_t second = ::fork();
        QVERIFY(second >= 0);
        if (second == 0) {
            // This child opens the file itself. flock belongs to the open file description, so the
            // new one competes with the parent's lock although the child inherited the parent's
            // descriptors.
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT, 0644);
            ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 3);
        }
        QCOMPARE(::waitpid(second, &status, 0), second);
        QVERIFY(WIFEXITED(status));
        // 3 means the lock was refused; 0 would mean the child got it while the box was open.
        QCOMPARE(WEXITSTATUS(status), 3);
    }

    void failedAppendIsRolledBack()
    {
        auto box = openBox();
        QVERIFY(box);
        QCOMPARE(put(*box, QStringLiteral("a"), BoxValue::integer(1)), QString());
        const QByteArray before = readFile(dataPath());
        const QString big(2000, QLatin1Char('x'));
        {
            // 100 spare bytes are too few for a text of 2000 letters but enough for an integer
            // under a one-letter key, whose frame takes 20 bytes. That is how one write can fail
            // and the next succeed.
            FileSizeLimit limit(before.size() + 100);
            auto replacing = box->put(QStringLiteral("a"), BoxValue::text(big));
            auto adding = box->put(QStringLiteral("b"), BoxValue::text(big));
            // Before the writes settle, both show in the box as if they had worked; the checks
            // after the wait show them taken back.
            QCOMPARE(box->get(QStringLiteral("a")).toText(), big);
            QVERIFY(box->containsKey(QStringLiteral("b")));
            QVERIFY(settled(adding));
            QVERIFY(!errorOf(replacing).isEmpty());
            QVERIFY(!errorOf(adding).isEmpty());
            QCOMPARE(box->get(QStringLiteral("a")).toInt(), 1);
            QVERIFY(!box->containsKey(QStringLiteral("b")));
            // Whatever part of a frame got into the file must be cut off again, or the next append
            // would follow broken bytes.
            QCOMPARE(readFile(dataPath()), before);

            // A later write of the same key outlives the failure of an earlier one.
            auto failing = box->put(QStringLiteral("a"), BoxValue::text(big));
            auto fitting = box->put(QStringLiteral("a"), BoxValue::integer(3));
            QVERIFY(settled(fitting));
            QVERIFY(!errorOf(failing).isEmpty());
            QCOMPARE(errorOf(fitting), QString());
            // Undoing the failed write must not put the old 1 back over the 3 that was put after
            // it.
            QCOMPARE(box->get(QStringLiteral("a")).toInt(), 3);
        }
        // The same large text is accepted once the limit is gone, so the earlier failures did not
        // leave the box unable to write.
        QCOMPARE(put(*box, QStringLiteral("c"), BoxValue::text(big)), QString());
        box.reset();
        box = openBox();
        QVERIFY(box);
        QCOMPARE(box->get(QStringLiteral("a")).toInt(), 3);
        QVERIFY(!box->containsKey(QStringLiteral("b")));
        QCOMPARE(box->get(QStringLiteral("c")).toText(), big);
    }

    void closedBoxRefusesEverything()
    {
        auto box = openBox();
        QVERIFY(box);
        box->close();
        const QString closed = QStringLiteral("Box has already been closed.");
        // get() has no future to carry an error and throws, while put and deleteKey report theirs
        // through the one they return.
        QVERIFY_THROWS_EXCEPTION(BoxError, box->get(QStringLiteral("k")));
        QCOMPARE(errorOf(box->put(QStringLiteral("k"), BoxValue())), closed);
        QCOMPARE(errorOf(box->deleteKey(QStringLiteral("k"))), closed);
    }

    void openingTwiceGivesTheSameBox()
    {
        auto first = opening();
        // Asked for without waiting for the first, so both may be under way together; two separate
        // boxes would each append to the same file.
        auto second = opening();
        QVERIFY(settled(first));
        QVERIFY(settled(second));
        QCOMPARE(first.result().get(), second.result().get());
        auto third = opening();
        QVERIFY(settled(third));
        QCOMPARE(third.result().get(), first.result().get());
    }

    void registrationRefusesBadIds()
    {
        // Reuses FlagAdapter and changes only the id, so the registrations differ in nothing else.
        class Any : public FlagAdapter {
        public:
            explicit Any(int id) : m_id(id) {}
            int typeId() const override { return m_id; }

        private:
            int m_id;
        };
        BoxAdapters adapters;
        // The largest id allowed: records are stored with type byte 32 + id, and 32 + 223 = 255 is
        // the most a byte holds. 224 would need 256.
        adapters.registerAdapter(std::make_shared<Any>(223));
        QVERIFY_THROWS_EXCEPTION(BoxError, adapters.registerAdapter(std::make_shared<Any>(224)));
        QVERIFY_THROWS_EXCEPTION(BoxError, adapters.registerAdapter(std::make_shared<Any>(-1)));
        QVERIFY_THROWS_EXCEPTION(BoxError, adapters.registerAdapter(std::make_shared<Any>(223)));
        // The refused registrations must leave the list as it was, the repeated 223 included.
        QCOMPARE(adapters.typeIds(), QList<int>{223});
    }
};

// Needs no display, but still provides a QCoreApplication, whose event loop the futures and
// threads can use.
QTEST_GUILESS_MAIN(TestLocalBox)
#include "test_local_box.moc"
