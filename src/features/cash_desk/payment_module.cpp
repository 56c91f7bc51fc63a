#include "features/cash_desk/payment_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"

void registerPaymentModule(ServiceRegistry& registry)
{
    // A new controller for every payment page.
    registry.registerFactory<PaymentController>([](ServiceRegistry& r) {
        return std::make_shared<PaymentController>(*r.get<CloseTicket>(), *r.get<CreateAndCloseTicket>(),
                                                   *r.get<KeepUnclosedPayments>());
    });
    registry.registerLazySingleton<KeepUnclosedPayments>(
        [](ServiceRegistry& r) { return std::make_shared<KeepUnclosedPayments>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<CloseTicket>(
        [](ServiceRegistry& r) { return std::make_shared<CloseTicket>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<CreateAndCloseTicket>(
        [](ServiceRegistry& r) { return std::make_shared<CreateAndCloseTicket>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<PaymentRepository>([](ServiceRegistry& r) {
        return std::make_shared<PaymentRepositoryImpl>(r.get<PaymentRemoteDataSource>(),
                                                       r.get<PaymentLocalDataSource>());
    });
    registry.registerLazySingleton<PaymentRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<PaymentRemoteDataSourceImpl>(r.get<ApiClient>()); });
    registry.registerLazySingleton<PaymentLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<PaymentLocalDataSourceImpl>(r.get<LocalStore>()); });
}
