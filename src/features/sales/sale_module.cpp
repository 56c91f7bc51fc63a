/*
 * Tells the registry how to build the sale feature, from the controllers down through use cases
 * and repository to the data sources. Each entry is a function that fetches its own dependencies
 * when it runs, so the order of registration here does not matter: the use cases name a repository
 * that is registered after them. Controllers are registered as factories, everything beneath them
 * as lazy singletons.
 */
#include "features/sales/sale_module.h"

#include "core/api/api_client.h"
#include "core/cash/shift_openings.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_remote_data_source_impl.h"
#include "features/sales/data/sale_repository_impl.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"

namespace {

// Every use case of the module forwards to the one sale repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<SaleRepository>()); }),
     ...);
}

} // namespace

void registerSaleModule(ServiceRegistry& registry)
{
    // DeleteTicketItem and GetOpenTickets come from the open-tickets module.
    registry.registerFactory<CurrentOrderController>([](ServiceRegistry& r) {
        // The controller takes the use cases themselves and not their shared pointers, so all four
        // must be registered by the time one is asked for.
        return std::make_shared<CurrentOrderController>(*r.get<CreateTicket>(), *r.get<UpdateTicket>(),
                                                        *r.get<DeleteTicketItem>(), *r.get<CancelTicket>());
    });
    registry.registerFactory<SaleDataController>([](ServiceRegistry& r) {
        return std::make_shared<SaleDataController>(*r.get<GetCategories>(), *r.get<GetArticles>(),
                                                    *r.get<GetArticlesByCategory>(), *r.get<GetDeliveryMethods>(),
                                                    *r.get<GetOpenTickets>());
    });

    registry.registerFactory<CatalogPagesController>([](ServiceRegistry& r) {
        return std::make_shared<CatalogPagesController>(*r.get<GetCatalogPages>(), *r.get<SaveCatalogPages>());
    });

    // Unlike the controllers above, this one is handed the shared pointer to its use case.
    registry.registerFactory<OpenShiftController>(
        [](ServiceRegistry& r) { return std::make_shared<OpenShiftController>(r.get<OpenShiftFromSale>()); });

    // The list expands to one registration for each type. A use case added here needs a
    // constructor that accepts the shared sale repository.
    registerUseCases<CreateTicket, UpdateTicket, CancelTicket, GetArticles, GetArticlesByCategory, GetCategories,
                     GetDeliveryMethods, GetCatalogPages, SaveCatalogPages, OpenShiftFromSale>(registry);

    registry.registerLazySingleton<SaleRepository>([](ServiceRegistry& r) {
        // The repository receives what record() returns, not the ShiftOpenings service itself.
        return std::make_shared<SaleRepositoryImpl>(r.get<SaleRemoteDataSource>(), r.get<SaleLocalDataSource>(),
                                                    r.get<ShiftOpenings>()->record());
    });
    // Registered under the interface, so the repository's entry never names the implementation.
    registry.registerLazySingleton<SaleRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<SaleRemoteDataSourceImpl>(r.get<ApiClient>()); });
    registry.registerLazySingleton<SaleLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<SaleLocalDataSourceImpl>(r.get<LocalStore>()); });
}
