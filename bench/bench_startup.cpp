// The first frame of the terminal against a bare Qt window: each start is a
// process of its own (bench/support/startup_probe for the terminal,
// bench/support/bare_window_probe for a plain Qt Widgets program that links
// nothing else), timed from its launch to the first paint of its window,
// with its resident memory at that moment.
// The terminal starts signed out over an empty store, or over a store that
// holds 20,000 articles as the download stores them: its first screen
// waits for the session check, which waits for the store's opening, which
// checks the catalogue's bytes but leaves it encoded until first read.
// It also starts signed in over the 20,000 articles, as a till does every
// day: the session check reads the e-mail and password from the keyring,
// signs in again at the back office (the simulator, in this process on a
// thread of its own, at the address the terminal is built with) and the
// first screen is the download's; that start needs an unlocked Secret
// Service on the session bus (scripts/test starts one).

#include "backoffice_simulator.h"
#include "catalogue_generator.h"
#include "core/local_store/store_keys.h"
#include "platform/credentials/keychain_credential_store.h"
#include "model/box/local_box.h"
#include "model/records/typed_records.h"
#include "support/box_samples.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <map>
#include <memory>

namespace {

constexpr int kBare = -1;
constexpr int kBareWithText = -2;
// The terminal over an empty store with no input method: what the on-screen
// keyboard costs is the empty store's start less this one.
constexpr int kWithoutKeyboard = -3;
const QString kEmail = QStringLiteral("demo@cazuela.mx");
const QString kPassword = QStringLiteral("demo1234");

// A data home for the probe (XDG_DATA_HOME): its store holds `articles`
// articles under "articles", or nothing.
class DataHome {
public:
    static DataHome& get(int articles, bool signedIn)
    {
        static std::map<std::pair<int, bool>, std::unique_ptr<DataHome>> homes;
        auto& home = homes[{articles, signedIn}];
        if (!home)
            home.reset(new DataHome(articles, signedIn));
        return *home;
    }
    QString path() const { return m_dir.path(); }

private:
    DataHome(int articles, bool signedIn) : m_dir(QDir::current().filePath(QStringLiteral("bench_startup-XXXXXX")))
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
        if (signedIn) {
            // La Cazuela's "Caja principal", chosen by the demo account.
            AppPrefs prefs;
            prefs.restaurant.id = 1;
            prefs.tpv.id = 1;
            prefs.tpv.restaurantId = 1;
            finish(box->put(StoreKeys::user, storedValue<SessionUserModel>(SessionUser{1, kEmail, {}, {}})));
            finish(box->put(StoreKeys::appPrefs, storedValue<AppPrefsModel>(prefs)));
        }
        box->close();
    }
    QTemporaryDir m_dir;
};

// The demo seed grown to 20,000 articles, served where the terminal looks
// for its back office.
class BackOffice {
public:
    static BackOffice& get()
    {
        static BackOffice shared;
        return shared;
    }
    bool listening() const { return m_listening; }

private:
    BackOffice() : m_simulator(new BackOfficeSimulator)
    {
        if (const auto demo = BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath()))
            m_simulator->loadSeed(CatalogueGenerator(*demo).grown(20000));
        m_simulator->moveToThread(&m_thread);
        m_thread.start();
        const auto port = quint16(QUrl(QStringLiteral(POS_API_BASE_URL)).port());
        QMetaObject::invokeMethod(
            m_simulator, [this, port] { m_listening = m_simulator->start(port) != 0; },
            Qt::BlockingQueuedConnection);
    }
    ~BackOffice()
    {
        QMetaObject::invokeMethod(m_simulator, &QObject::deleteLater);
        m_thread.quit();
        m_thread.wait();
    }
    QThread m_thread;
    BackOfficeSimulator* m_simulator;
    bool m_listening = false;
};

// The account's e-mail and password in the keyring, as the sign-in left
// them; false when no keyring answers.
bool keyringHoldsAccount()
{
    KeychainCredentialStore keyring;
    bool done = false;
    bool written = false;
    auto write = [&]() -> QCoro::Task<void> {
        try {
            co_await keyring.write(CredentialStore::kUser, kEmail);
            co_await keyring.write(CredentialStore::kPassword, kPassword);
            written = true;
        } catch (...) {
        }
        done = true;
    };
    auto writing = write();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return written;
}

// Argument: -1 for a bare window, -2 for a bare window with one label, -3 for
// the terminal without its on-screen keyboard, else the articles in the
// terminal's store.
// Second argument: 1 for a start with a stored session.
void BM_FirstFrame(benchmark::State& state)
{
    const int articles = int(state.range(0));
    const bool signedIn = state.range(1) != 0;
    if (signedIn && !BackOffice::get().listening()) {
        state.SkipWithError("the back office's port is taken");
        return;
    }
    if (signedIn && !keyringHoldsAccount()) {
        state.SkipWithError("no keyring answers");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform the terminal runs on when a display is there (xcb under
    // Xvfb); offscreen otherwise.
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const bool bare = articles == kBare || articles == kBareWithText;
    if (!bare)
        environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome::get(std::max(articles, 0), signedIn).path());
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

BENCHMARK(BM_FirstFrame)
    ->ArgNames({"articles", "signedIn"})
    ->Args({kBare, 0})
    ->Args({kBareWithText, 0})
    ->Args({kWithoutKeyboard, 0})
    ->Args({0, 0})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
