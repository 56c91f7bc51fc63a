// The first frame of the terminal against a bare Qt window: each start is a
// process of its own (bench/support/startup_probe for the terminal,
// bench/support/bare_window_probe for a plain Qt Widgets program that links
// nothing else), timed from its launch to the first paint of its window,
// with its resident memory at that moment.
// The terminal starts signed out over an empty store, or over a store that
// holds 20,000 articles as the download stores them: its first screen
// waits for the session check, which waits for the store's opening, which
// checks the catalogue's bytes but leaves it encoded until first read.

#include "core/local_store/store_keys.h"
#include "model/box/local_box.h"
#include "model/records/typed_records.h"
#include "support/box_samples.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

constexpr int kBare = -1;
constexpr int kBareWithText = -2;
// The terminal over an empty store with no input method: what the on-screen
// keyboard costs is the empty store's start less this one.
constexpr int kWithoutKeyboard = -3;

// A data home for the probe (XDG_DATA_HOME): its store holds `articles`
// articles under "articles", or nothing.
class DataHome {
public:
    static DataHome& get(int articles)
    {
        static std::map<int, std::unique_ptr<DataHome>> homes;
        auto& home = homes[articles];
        if (!home)
            home.reset(new DataHome(articles));
        return *home;
    }
    QString path() const { return m_dir.path(); }

private:
    explicit DataHome(int articles) : m_dir(QDir::current().filePath(QStringLiteral("bench_startup-XXXXXX")))
    {
        const QString store = QDir(m_dir.path()).filePath(QStringLiteral("pos-terminal/pos-terminal/localData"));
        QDir().mkpath(store);
        if (articles <= 0)
            return;
        QList<Article> list;
        for (int i = 0; i < articles; ++i)
            list.append(sampleArticle(i + 1));
        auto opening = LocalBox::open(store, kBenchBoxName, typedRecordAdapters());
        finish(opening);
        std::shared_ptr<LocalBox> box = opening.result();
        opening = {};
        finish(box->put(StoreKeys::articles, storedList<ArticleModel>(list)));
        box->close();
    }
    QTemporaryDir m_dir;
};

// Argument: -1 for a bare window, -2 for a bare window with one label, -3 for
// the terminal without its on-screen keyboard, else the articles in the
// terminal's store.
void BM_FirstFrame(benchmark::State& state)
{
    const int articles = int(state.range(0));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const bool bare = articles == kBare || articles == kBareWithText;
    if (!bare)
        environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome::get(std::max(articles, 0)).path());
    environment.remove(QStringLiteral("QT_IM_MODULE"));
    if (articles == kWithoutKeyboard)
        environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("none"));
    const QString program = QString::fromUtf8(bare ? BARE_WINDOW_PROBE : STARTUP_PROBE);
    const QStringList arguments = articles == kBareWithText ? QStringList{QStringLiteral("text")} : QStringList{};
    double residentMib = 0;
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        probe.start(program, arguments);
        QByteArray painted;
        while (painted.isEmpty() && probe.waitForReadyRead(10000)) {
            while (probe.canReadLine()) {
                const QByteArray line = probe.readLine();
                if (line.startsWith("painted "))
                    painted = line.mid(8).trimmed();
            }
        }
        const qint64 elapsed = clock.nsecsElapsed();
        if (painted.isEmpty()) {
            state.SkipWithError("the probe painted nothing");
            break;
        }
        state.SetIterationTime(double(elapsed) / 1e9);
        residentMib = std::max(residentMib, double(painted.toLongLong()) / 1024.0);
        if (!probe.waitForFinished(10000))
            probe.kill();
    }
    state.counters["max_rss_mib"] = residentMib;
}

} // namespace

BENCHMARK(BM_FirstFrame)->ArgName("articles")->Arg(kBare)->Arg(kBareWithText)->Arg(kWithoutKeyboard)->Arg(0)->Arg(20000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
