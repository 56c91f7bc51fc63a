// Opening a large local box (alone, and with the first read of every value)
// against the floor of reading its file and computing its CRC-32, and a
// durable put against SQLite's durable insert of the same entry. Files go to a
// temporary folder under the current folder, so run it from a folder on the
// disk you want to measure.

#include "model/box/box_adapters.h"
#include "model/box/box_frames.h"
#include "support/box_samples.h"
#include "model/box/box_writer.h"
#include "model/box/local_box.h"
#include "model/records/typed_records.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kEntries = 40000;

Payment samplePayment(int i)
{
    Payment p;
    p.id = i;
    p.ticketId = 1000 + i;
    p.amount = 125.5;
    p.cashReceived = 200;
    p.paymentMethod = QStringLiteral("Efectivo");
    p.isPaid = true;
    return p;
}

// The two forms of a large catalogue in a box, each built once: every
// article under a key of its own (40,000 records), or the whole list under
// one key, as the download stores it.
enum Shape { RecordPerKey = 0, OneList = 1 };

class LargeBox {
public:
    // Each built only when a benchmark asks for it.
    static LargeBox& get(int shape)
    {
        if (shape == OneList) {
            static LargeBox oneList(OneList);
            return oneList;
        }
        static LargeBox perKey(RecordPerKey);
        return perKey;
    }
    // Every key, made once: formatting them is no part of reading.
    const QStringList& keys() const { return m_keys; }
    QString folder() const { return m_dir.path(); }
    QString dataFile() const { return QDir(m_dir.path()).filePath(kBenchBoxName.toLower() + QStringLiteral(".box")); }
    qint64 size() const { return QFileInfo(dataFile()).size(); }

private:
    explicit LargeBox(Shape shape) : m_dir(QDir::current().filePath(QStringLiteral("bench_local_store-XXXXXX")))
    {
        auto box = LocalBox::open(m_dir.path(), kBenchBoxName, typedRecordAdapters());
        finish(box);
        QList<Article> articles;
        for (int i = 0; i < kEntries; ++i)
            articles.append(sampleArticle(i));
        QFuture<void> last;
        if (shape == OneList) {
            m_keys.append(QStringLiteral("articles"));
            last = box.result()->put(m_keys.last(), storedList<ArticleModel>(articles));
        } else {
            for (int i = 0; i < kEntries; ++i) {
                m_keys.append(QStringLiteral("article%1").arg(i));
                last = box.result()->put(m_keys.last(), storedValue<ArticleModel>(articles[i]));
            }
        }
        finish(last);
    }
    QTemporaryDir m_dir;
    QStringList m_keys;
};

// The articles a value holds: itself, or its elements (looked at, not
// copied).
qsizetype articlesIn(const BoxValue& value)
{
    if (value.as<ArticleModel>())
        return 1;
    return std::count_if(value.toList().begin(), value.toList().end(),
        [](const BoxValue& element) { return element.as<ArticleModel>() != nullptr; });
}

// Opens the large box, then reads every value once (when `readAll`), as the
// terminal does with its catalogue after start-up.
void openLargeBox(benchmark::State& state, bool readAll)
{
    LargeBox& large = LargeBox::get(int(state.range(0)));
    for (auto _ : state) {
        auto opening = LocalBox::open(large.folder(), kBenchBoxName, typedRecordAdapters());
        finish(opening);
        auto box = opening.result();
        if (box->length() != large.keys().size())
            state.SkipWithError("wrong entry count");
        if (readAll) {
            qsizetype articles = 0;
            for (const QString& key : large.keys()) {
                const BoxValue value = box->get(key);
                articles += articlesIn(value);
                benchmark::DoNotOptimize(value);
            }
            if (articles != kEntries)
                state.SkipWithError("wrong article count");
        }
        benchmark::DoNotOptimize(box.get());
        // Closing and freeing the box is not part of opening it. A box still
        // open would be handed back by the next opening, without any work.
        state.PauseTiming();
        const std::weak_ptr<LocalBox> closed = box;
        box.reset();
        opening = {};
        if (!closed.expired())
            state.SkipWithError("the box stayed open between two openings");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * large.size());
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Opening plus the first read of every value: what the terminal waits for.
void BM_OpenBox(benchmark::State& state) { openLargeBox(state, true); }

// Opening alone, to see how the cost splits.
void BM_OpenBoxOnly(benchmark::State& state) { openLargeBox(state, false); }

// The floor: reading the file into memory and computing its CRC-32 with
// the box's own CRC (ISA-L), on one thread. The buffer is made once:
// whether a fresh one of this size comes with a page fault for every page
// depends on the allocator's history, which is no part of reading. Compare
// it with the openings under the same cores (see the README: taskset).
void BM_ReadAndCrc(benchmark::State& state)
{
    LargeBox& large = LargeBox::get(int(state.range(0)));
    QByteArray bytes(large.size(), '\0');
    for (auto _ : state) {
        QFile file(large.dataFile());
        if (!file.open(QIODevice::ReadOnly) || file.read(bytes.data(), bytes.size()) != bytes.size())
            state.SkipWithError("cannot read the box file");
        const quint32 crc = BoxFrames::crc32Of(bytes.constData(), bytes.size());
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * large.size());
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_DurablePut(benchmark::State& state)
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench_local_store-XXXXXX")));
    auto opening = LocalBox::open(dir.path(), kBenchBoxName, typedRecordAdapters());
    finish(opening);
    auto box = opening.result();
    int i = 0;
    for (auto _ : state) {
        auto put = box->put(QStringLiteral("payment%1").arg(i % 1000), storedValue<PaymentModel>(samplePayment(i)));
        finish(put);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void BM_SqliteDurableInsert(benchmark::State& state)
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench_local_store-XXXXXX")));
    sqlite3* db = nullptr;
    check(sqlite3_open(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("kv.db"))).constData(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB NOT NULL);",
              nullptr, nullptr, nullptr),
        db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &insert, nullptr), db);
    int i = 0;
    for (auto _ : state) {
        // The same entry the box writes: its key and its encoded value.
        const QByteArray key = QStringLiteral("payment%1").arg(i % 1000).toUtf8();
        BoxWriter writer(typedRecordAdapters());
        writer.writeValue(storedValue<PaymentModel>(samplePayment(i)));
        const QByteArray value = writer.take();
        sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        ++i;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Wall-clock time: the box does its file work on a thread of its own, and
// opens with helpers; the CPU column adds up the time of all threads.
// Argument "list": 0 for 40,000 records under keys of their own, 1 for one
// list of 40,000 articles under one key.
BENCHMARK(BM_OpenBox)->ArgName("list")->Arg(RecordPerKey)->Arg(OneList)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_OpenBoxOnly)->ArgName("list")->Arg(RecordPerKey)->Arg(OneList)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ReadAndCrc)->ArgName("list")->Arg(RecordPerKey)->Arg(OneList)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DurablePut)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteDurableInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();
