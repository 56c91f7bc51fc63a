/*
 * Wires the PIN and sync features into the service registry. The chain runs from controller to use
 * case to repository to data source, and each lambda fetches its dependencies from the registry it
 * is handed. Registrations here name types that are registered further down, so nothing may be
 * resolved until the whole function has run. ApiClient, LocalStore and CredentialStore are used
 * but not registered here; they must be in the registry before anything that needs them is
 * resolved.
 */
#include "features/session/pin_and_sync_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "core/security/pin_digester.h"
#include "features/session/pin/data/pin_local_data_source_impl.h"
#include "features/session/pin/data/pin_repository_impl.h"
#include "features/session/sync/data/sync_local_data_source_impl.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "features/session/sync/data/sync_repository_impl.h"
#include "features/session/pin/domain/usecases/check_permission.h"
#include "features/session/pin/domain/usecases/login_with_pin.h"
#include "features/session/sync/domain/usecases/sync_terminal_data.h"
#include "features/session/pin/presentation/pin_controller.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "platform/credentials/credential_store.h"
#include "platform/url/desktop_url_launcher.h"

void registerPinAndSyncModule(ServiceRegistry& registry)
{
    // The controllers hold the state of one screen, such as the typed digits, so they are
    // registered as factories and not as singletons like the rest.
    registry.registerFactory<SyncController>(
        [](ServiceRegistry& r) { return std::make_shared<SyncController>(r.get<SyncTerminalData>()); });
    registry.registerFactory<PinController>([](ServiceRegistry& r) {
        return std::make_shared<PinController>(r.get<LoginWithPin>(), r.get<CheckPermission>());
    });

    registry.registerLazySingleton<SyncTerminalData>(
        [](ServiceRegistry& r) { return std::make_shared<SyncTerminalData>(r.get<SyncRepository>()); });
    // Sign-in and the permission check both go through PinRepository.
    registry.registerLazySingleton<LoginWithPin>(
        [](ServiceRegistry& r) { return std::make_shared<LoginWithPin>(r.get<PinRepository>()); });
    registry.registerLazySingleton<CheckPermission>(
        [](ServiceRegistry& r) { return std::make_shared<CheckPermission>(r.get<PinRepository>()); });

    // Registered under the interface type, so the use cases do not depend on the implementation
    // and a replacement is made only here.
    registry.registerLazySingleton<SyncRepository>([](ServiceRegistry& r) {
        return std::make_shared<SyncRepositoryImpl>(r.get<SyncRemoteDataSource>(), r.get<SyncLocalDataSource>());
    });
    registry.registerLazySingleton<PinRepository>(
        [](ServiceRegistry& r) { return std::make_shared<PinRepositoryImpl>(r.get<PinLocalDataSource>()); });

    registry.registerLazySingleton<SyncRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<SyncRemoteDataSourceImpl>(r.get<ApiClient>()); });
    // Asks for the same store and digester types as the PIN source below.
    registry.registerLazySingleton<SyncLocalDataSource>([](ServiceRegistry& r) {
        return std::make_shared<SyncLocalDataSourceImpl>(r.get<LocalStore>(), r.get<PinDigester>());
    });
    registry.registerLazySingleton<PinLocalDataSource>([](ServiceRegistry& r) {
        return std::make_shared<PinLocalDataSourceImpl>(r.get<LocalStore>(), r.get<PinDigester>());
    });

    // Every writer and reader of PIN digests shares this one digester.
    registry.registerLazySingleton<PinDigester>(
        [](ServiceRegistry& r) { return std::make_shared<PinDigester>(r.get<CredentialStore>()); });
    // The support route asks for UrlLauncher; this line decides which implementation it gets.
    registry.registerLazySingleton<UrlLauncher>(
        [](ServiceRegistry&) { return std::make_shared<DesktopUrlLauncher>(); });
}
