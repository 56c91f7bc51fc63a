#include "app/bootstrap.h"

#include "app/kept_aside_notice.h"
#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "ui/root/pos_app.h"
#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"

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
    registerTypedRecords(BoxAdapters::shared());

    std::unique_ptr<QWidget> window = buildRootView(registry);
    noticeKeptAsideStore(registry.get<LocalStore>(), *window);
    return {std::move(window), {}};
}

void shutDown(ServiceRegistry& registry)
{
    // The box's opening ends on this thread; left running, it would end
    // during static destruction, after the table of open boxes is gone.
    if (registry.isBuilt<LocalStore>()) {
        QFutureWatcher<std::shared_ptr<LocalBox>> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(registry.get<LocalStore>()->openLocalBox());
        if (!watcher.isFinished())
            loop.exec();
    }
    registry.reset();
}

std::unique_ptr<QWidget> messageWindow(const QString& title, const QString& message)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window.get());
    auto* label = new QLabel(message, window.get());
    label->setObjectName(QStringLiteral("startupMessageText"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* close = new QPushButton(QStringLiteral("Aceptar"), window.get());
    close->setObjectName(QStringLiteral("startupMessageClose"));
    QObject::connect(close, &QPushButton::clicked, window.get(), &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    return window;
}
