/*
 * Tells the registry how to build the receipts feature, from the controller down to the API
 * client. Each lambda asks the registry for the layer below it when it runs, so the controller can
 * be registered before the use case it needs.
 */
#include "features/cash_desk/receipts_module.h"

#include "core/api/api_client.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/receipts/data/receipts_remote_data_source_impl.h"
#include "features/cash_desk/receipts/data/receipts_repository_impl.h"
#include "features/cash_desk/receipts/domain/usecases/get_receipts.h"
#include "features/cash_desk/receipts/presentation/receipts_controller.h"

void registerReceiptsModule(ServiceRegistry& registry)
{
    // A new controller for every receipts screen.
    registry.registerFactory<ReceiptsController>(
        [](ServiceRegistry& r) { return std::make_shared<ReceiptsController>(*r.get<GetReceipts>()); });
    registry.registerLazySingleton<GetReceipts>(
        [](ServiceRegistry& r) { return std::make_shared<GetReceipts>(r.get<ReceiptsRepository>()); });
    registry.registerLazySingleton<ReceiptsRepository>([](ServiceRegistry& r) {
        return std::make_shared<ReceiptsRepositoryImpl>(r.get<ReceiptsRemoteDataSource>());
    });
    // ApiClient must already be known to the registry when this lambda runs.
    registry.registerLazySingleton<ReceiptsRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<ReceiptsRemoteDataSourceImpl>(r.get<ApiClient>()); });
}
