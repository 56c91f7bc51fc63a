/*
 * Wires the session feature into the ServiceRegistry: controllers take use cases, use cases take
 * the AuthRepository, and the repository takes a remote and a local data source. Each lambda looks
 * up its dependencies when it runs, so an entry can refer to types registered further down.
 * ApiClient, CredentialStore and LocalStore are requested but not registered here; the registry
 * must have them by the time a data source is built.
 */
#include "features/session/auth_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/session/sign_in/data/auth_local_data_source_impl.h"
#include "features/session/sign_in/data/auth_remote_data_source_impl.h"
#include "features/session/sign_in/data/auth_repository_impl.h"
#include "features/session/terminal/domain/usecases/get_app_prefs.h"
#include "features/session/terminal/domain/usecases/get_available_tpvs.h"
#include "features/session/terminal/domain/usecases/get_restaurants.h"
#include "features/session/sign_in/domain/usecases/get_stored_user.h"
#include "features/session/sign_in/domain/usecases/restore_session.h"
#include "features/session/terminal/domain/usecases/select_terminal.h"
#include "features/session/sign_in/domain/usecases/sign_in.h"
#include "features/session/sign_in/domain/usecases/sign_out.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sign_in/presentation/form/sign_in_controller.h"
#include "features/session/terminal/presentation/terminal_setup_controller.h"
#include "platform/credentials/credential_store.h"

namespace {

// Every use case of the module forwards to the one session repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<AuthRepository>()); }),
     ...);
}

} // namespace

void registerAuthModule(ServiceRegistry& registry)
{
    // The controllers are registered as factories; the use cases, the repository and the data
    // sources below are lazy singletons.
    registry.registerFactory<SignInController>(
        [](ServiceRegistry& r) { return std::make_shared<SignInController>(r.get<SignIn>()); });
    registry.registerFactory<AuthController>([](ServiceRegistry& r) {
        return std::make_shared<AuthController>(r.get<GetStoredUser>(), r.get<RestoreSession>(), r.get<SignOut>(),
                                                r.get<GetAppPrefs>());
    });
    registry.registerFactory<TerminalSetupController>([](ServiceRegistry& r) {
        return std::make_shared<TerminalSetupController>(r.get<GetRestaurants>(), r.get<GetAvailableTpvs>(),
                                                         r.get<SelectTerminal>());
    });

    // A type added to this list needs a constructor that accepts a shared_ptr to AuthRepository,
    // because the same lambda is expanded for each one.
    registerUseCases<SignIn, RestoreSession, GetStoredUser, SignOut, GetAppPrefs, GetRestaurants, GetAvailableTpvs,
                     SelectTerminal>(registry);

    // Registered under the abstract type, so the use cases ask for AuthRepository and do not
    // depend on the implementation class.
    registry.registerLazySingleton<AuthRepository>([](ServiceRegistry& r) {
        return std::make_shared<AuthRepositoryImpl>(r.get<AuthRemoteDataSource>(), r.get<AuthLocalDataSource>());
    });

    registry.registerLazySingleton<AuthRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<AuthRemoteDataSourceImpl>(r.get<ApiClient>()); });
    registry.registerLazySingleton<AuthLocalDataSource>([](ServiceRegistry& r) {
        return std::make_shared<AuthLocalDataSourceImpl>(r.get<CredentialStore>(), r.get<LocalStore>());
    });
}
