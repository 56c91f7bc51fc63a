/*
 * Ties each core type to a lambda that builds it, and builds nothing itself: a lambda runs when
 * its type is first requested. The API client's builder asks the registry it is handed for its two
 * dependencies, so a first request for the API client also builds the HTTP client and the
 * credential store.
 */
#include "core/registry/core_module.h"

#include "core/api/api_client.h"
#include "core/cash/shift_openings.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "platform/credentials/keychain_credential_store.h"

#include <QNetworkAccessManager>

void registerCoreSingletons(ServiceRegistry& registry, const QString& storeFolder)
{
    registry.registerLazySingleton<QNetworkAccessManager>(
        [](ServiceRegistry&) { return std::make_shared<QNetworkAccessManager>(); });
    // Registered under the interface: the pointer becomes a CredentialStore before its type is
    // erased, which is the type get() casts back to.
    registry.registerLazySingleton<CredentialStore>(
        [](ServiceRegistry&) { return std::make_shared<KeychainCredentialStore>(); });
    registry.registerLazySingleton<ApiClient>([](ServiceRegistry& r) {
        return std::make_shared<ApiClient>(r.get<QNetworkAccessManager>(), r.get<CredentialStore>());
    });
    registry.registerLazySingleton<ShiftOpenings>([](ServiceRegistry&) { return std::make_shared<ShiftOpenings>(); });
    // Building the store starts opening its box.
    registry.registerLazySingleton<LocalStore>(
        [storeFolder](ServiceRegistry&) { return std::make_shared<LocalStore>(storeFolder); });
}
