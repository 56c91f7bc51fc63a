#include "app/bootstrap.h"

#include "app/close_guard.h"
#include "app/kept_aside_notice.h"
#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "app/stored_records.h"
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
#include <QTimer>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char* const kReceiptTimeZone = "America/Mexico_City";
constexpr std::chrono::seconds kFlushLimit{10};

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

// Waits for what the printing and kitchen lists still have to write: a job
// or message left on its way is then on disk for the next start.
void flushKeptLists(ServiceRegistry& registry)
{
    QList<QFuture<void>> writes;
    if (registry.isBuilt<PrintJobJournal>())
        writes.append(registry.get<PrintJobJournal>()->flushed());
    if (registry.isBuilt<UndeliveredKitchenMessageList>())
        writes.append(registry.get<UndeliveredKitchenMessageList>()->flushed());
    for (const QFuture<void>& write : writes) {
        if (write.isFinished())
            continue;
        QFutureWatcher<void> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        // A store that never answers does not keep the program from ending.
        QTimer::singleShot(kFlushLimit, &loop, &QEventLoop::quit);
        watcher.setFuture(write);
        if (!watcher.isFinished())
            loop.exec();
    }
}

} // namespace

void shutDown(ServiceRegistry& registry)
{
    flushKeptLists(registry);
    // The box's opening ends on this thread; left running, it would end
    // during static destruction, after the table of open boxes is gone.
    if (registry.isBuilt<LocalStore>()) {
        QFutureWatcher<void> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(registry.get<LocalStore>()->opened());
        if (!watcher.isFinished())
            loop.exec();
    }
    registry.reset();
}

std::unique_ptr<MessageWindow> messageWindow(const QString& title, const QString& message)
{
    return std::make_unique<MessageWindow>(title, message);
}
