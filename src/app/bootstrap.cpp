#include "app/bootstrap.h"

#include "app/close_guard.h"
#include "app/kept_aside_notice.h"
#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "app/stored_records.h"
#include "core/clock/clock_timer.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"
#include "features/printing/domain/print_job_journal.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "model/box/box_adapters.h"
#include "ui/root/pos_app.h"

#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const char* const kReceiptTimeZone = "America/Mexico_City";

QString resolveSupportFolder()
{
    const QString folder = supportFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

} // namespace

QString supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

BootstrapOutcome bootstrap(ServiceRegistry& registry)
{
    const QString support = resolveSupportFolder();
    if (support.isEmpty())
        return {nullptr, QStringLiteral("No se pudo abrir la carpeta de datos de la aplicación.")};
    QTextStream(stdout) << QDir::toNativeSeparators(support) << Qt::endl;

    const QString storeFolder = QDir(support).filePath(QStringLiteral("localData"));
    if (!QDir().mkpath(storeFolder))
        return {nullptr, QStringLiteral("No se pudo crear la carpeta de datos locales: %1").arg(storeFolder)};

    registerDependencies(registry, storeFolder);

    if (!QTimeZone(kReceiptTimeZone).isValid())
        return {nullptr, QStringLiteral("Falta la zona horaria \"%1\" en la base de datos de zonas horarias del sistema.")
                             .arg(QString::fromLatin1(kReceiptTimeZone))};

    // Before anything builds the local store, whose opening decodes every record.
    const QString unregistered = registerStoredRecords(BoxAdapters::shared());
    if (!unregistered.isEmpty())
        return {nullptr, unregistered};

    std::unique_ptr<QWidget> window = buildRootView(registry);
    new CloseGuard(window.get(), [&registry]() -> FailedPrints* {
        return registry.isBuilt<FailedPrintJobsBoard>() ? registry.get<FailedPrintJobsBoard>().get() : nullptr;
    });
    noticeKeptAsideStore(registry.get<LocalStore>(), *window);
    return {std::move(window), {}};
}

namespace {

// Waits until every future has finished or the limit has passed on the
// program's clock, whichever comes first; true when all finished.
bool waitAtMost(const QList<QFuture<void>>& futures, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    ClockTimer deadline;
    QObject::connect(&deadline, &ClockTimer::timeout, &loop, &QEventLoop::quit);
    std::vector<std::unique_ptr<QFutureWatcher<void>>> watchers;
    const auto allFinished = [&futures] {
        return std::all_of(futures.cbegin(), futures.cend(), [](const QFuture<void>& f) { return f.isFinished(); });
    };
    for (const QFuture<void>& future : futures) {
        if (future.isFinished())
            continue;
        auto& watcher = watchers.emplace_back(std::make_unique<QFutureWatcher<void>>());
        QObject::connect(watcher.get(), &QFutureWatcherBase::finished, &loop, [&loop, &allFinished] {
            if (allFinished())
                loop.quit();
        });
        watcher->setFuture(future);
    }
    if (watchers.empty())
        return true;
    deadline.start(limit);
    if (!allFinished())
        loop.exec();
    return allFinished();
}

} // namespace

bool shutDown(ServiceRegistry& registry, std::chrono::milliseconds limit)
{
    // What the printing and kitchen lists still have to write (a job or a
    // message left on its way is then on disk for the next start), and the
    // box's opening, which ends on this thread: left running, it would end
    // during static destruction, after the table of open boxes is gone.
    QList<QFuture<void>> waits;
    if (registry.isBuilt<PrintJobJournal>())
        waits.append(registry.get<PrintJobJournal>()->flushed());
    if (registry.isBuilt<UndeliveredKitchenMessageList>())
        waits.append(registry.get<UndeliveredKitchenMessageList>()->flushed());
    std::optional<QFuture<void>> opening;
    if (registry.isBuilt<LocalStore>()) {
        opening = registry.get<LocalStore>()->opened();
        waits.append(*opening);
    }
    // A store that never answers does not keep the program from ending.
    waitAtMost(waits, limit);
    if (opening && !opening->isFinished())
        return false;
    registry.reset();
    return true;
}

std::unique_ptr<MessageWindow> messageWindow(const QString& title, const QString& message)
{
    return std::make_unique<MessageWindow>(title, message);
}
