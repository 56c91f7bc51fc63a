#include "core/registry/core_module.h"

#include "core/registry/service_registry.h"

#include <QNetworkAccessManager>

void registerCoreSingletons(ServiceRegistry& registry, const QString& storeFolder)
{
    (void)storeFolder;
    registry.registerLazySingleton<QNetworkAccessManager>(
        [](ServiceRegistry&) { return std::make_shared<QNetworkAccessManager>(); });
}
