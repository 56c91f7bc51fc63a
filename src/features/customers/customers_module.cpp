/*
 * Wires the customers feature into the service registry, from the controller down to the two data
 * sources. Each registration hands over a lambda that looks up its own dependencies, so a request
 * for a controller pulls in the use cases, then the repository, then the data sources. ApiClient
 * and LocalStore are not registered here and must be available when the data sources are first
 * built.
 */
#include "features/customers/customers_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/customers/data/customers_local_data_source_impl.h"
#include "features/customers/data/customers_remote_data_source_impl.h"
#include "features/customers/data/customers_repository_impl.h"
#include "features/customers/domain/usecases/create_customer.h"
#include "features/customers/domain/usecases/get_customers.h"
#include "features/customers/domain/usecases/search_customers.h"
#include "features/customers/domain/usecases/update_customer.h"
#include "features/customers/presentation/customers_controller.h"

namespace {

// Every use case of the module forwards to the one customers repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<CustomersRepository>()); }),
     ...);
}

} // namespace

// The controller can be registered ahead of what it needs, because the lookups sit inside the
// lambdas and not in this function's body.
void registerCustomersModule(ServiceRegistry& registry)
{
    // A new controller for the select page and for every form.
    registry.registerFactory<CustomersController>([](ServiceRegistry& r) {
        return std::make_shared<CustomersController>(*r.get<GetCustomers>(), *r.get<SearchCustomers>(),
                                                     *r.get<CreateCustomer>(), *r.get<UpdateCustomer>());
    });
    registerUseCases<GetCustomers, SearchCustomers, CreateCustomer, UpdateCustomer>(registry);

    // One repository serves every use case, so creations started from different forms go through
    // the same UnsureWrites member.
    registry.registerLazySingleton<CustomersRepository>([](ServiceRegistry& r) {
        return std::make_shared<CustomersRepositoryImpl>(r.get<CustomersRemoteDataSource>(),
                                                         r.get<CustomersLocalDataSource>());
    });
    registry.registerLazySingleton<CustomersRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<CustomersRemoteDataSourceImpl>(r.get<ApiClient>()); });
    registry.registerLazySingleton<CustomersLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<CustomersLocalDataSourceImpl>(r.get<LocalStore>()); });
}
