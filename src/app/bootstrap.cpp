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
#include <QLabel>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char* const kReceiptTimeZone = "America/Mexico_City";

QString resolveSupportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

} // namespace

BootstrapOutcome bootstrap()
{
    const QString support = resolveSupportFolder();
    if (support.isEmpty())
        return {nullptr, QStringLiteral("No se pudo abrir la carpeta de datos de la aplicación.")};
    QTextStream(stdout) << QDir::toNativeSeparators(support) << Qt::endl;

    const QString storeFolder = QDir(support).filePath(QStringLiteral("localData"));
    if (!QDir().mkpath(storeFolder))
        return {nullptr, QStringLiteral("No se pudo crear la carpeta de datos locales: %1").arg(storeFolder)};

    registerDependencies(ServiceRegistry::instance(), storeFolder);

    if (!QTimeZone(kReceiptTimeZone).isValid())
        return {nullptr, QStringLiteral("Falta la zona horaria \"%1\" en la base de datos de zonas horarias del sistema.")
                             .arg(QString::fromLatin1(kReceiptTimeZone))};

    // Before anything builds the local store, whose opening decodes every record.
    registerTypedRecords(BoxAdapters::shared());

    std::unique_ptr<QWidget> window = buildRootView(ServiceRegistry::instance());
    noticeKeptAsideStore(ServiceRegistry::instance().get<LocalStore>(), *window);
    return {std::move(window), {}};
}

std::unique_ptr<QWidget> startupErrorWindow(const QString& message)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Error al iniciar"));
    auto* layout = new QVBoxLayout(window.get());
    auto* label = new QLabel(message, window.get());
    label->setObjectName(QStringLiteral("startupErrorText"));
    label->setWordWrap(true);
    layout->addWidget(label);
    return window;
}
