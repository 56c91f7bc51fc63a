#include "features/settings/settings_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/settings/data/configuration_repository_impl.h"
#include "features/settings/presentation/configuration_controller.h"

namespace {

// Every use case of the module forwards to the one configuration repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<ConfigurationRepository>()); }),
     ...);
}

} // namespace

void registerSettingsModule(ServiceRegistry& registry)
{
    registry.registerFactory<ConfigurationController>([](ServiceRegistry& r) {
        return std::make_shared<ConfigurationController>(*r.get<GetSettings>(), *r.get<SaveSettings>(),
                                                         *r.get<GetPrinters>(), *r.get<GetPrintingGroups>(),
                                                         *r.get<GetPaymentMethods>());
    });

    registerUseCases<GetSettings, SaveSettings, GetPrinters, GetPrintingGroups, GetPaymentMethods>(registry);

    registry.registerLazySingleton<ConfigurationRepository>([](ServiceRegistry& r) {
        return std::make_shared<ConfigurationRepositoryImpl>(r.get<ConfigurationLocalDataSource>(),
                                                             r.get<ConfigurationRemoteDataSource>());
    });
    registry.registerLazySingleton<ConfigurationLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<ConfigurationLocalDataSourceImpl>(r.get<LocalStore>()); });
    registry.registerLazySingleton<ConfigurationRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<ConfigurationRemoteDataSourceImpl>(r.get<ApiClient>()); });
}
