/*
 * Tells the registry how to build the payment services, from the controllers down to the data
 * sources. The builders look up what they need only when they run, so the order of registration
 * does not matter. The use cases share one PaymentRepository, which stands on a remote and a local
 * data source. ApiClient and LocalStore are looked up but not registered here, so the registry
 * must have them before the first service is built.
 */
#include "features/cash_desk/payment_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/cash_desk/payment/data/unclosed_sales_register.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_controller.h"

void registerPaymentModule(ServiceRegistry& registry)
{
    // A new controller for every payment page.
    registry.registerFactory<PaymentController>([](ServiceRegistry& r) {
        return std::make_shared<PaymentController>(*r.get<CloseTicket>(), *r.get<CreateAndCloseTicket>(),
                                                   *r.get<KeepUnclosedSale>(), *r.get<GetUnclosedSales>());
    });
    // A factory and not a singleton, because the page closes its controller when destroyed. A new
    // one also starts with empty closed and kitchen lists, in step with the new page's counters.
    registry.registerFactory<UnclosedSalesController>([](ServiceRegistry& r) {
        // The constructor takes the use cases by value, so each controller holds its own copies of
        // the shared ones.
        return std::make_shared<UnclosedSalesController>(*r.get<GetUnclosedSales>(), *r.get<RetryUnclosedSale>(),
                                                         *r.get<DropUnclosedSale>(),
                                                         *r.get<ForgetSalesChargedElsewhere>());
    });
    registry.registerLazySingleton<ForgetSalesChargedElsewhere>(
        [](ServiceRegistry& r) { return std::make_shared<ForgetSalesChargedElsewhere>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<GetUnclosedSales>(
        [](ServiceRegistry& r) { return std::make_shared<GetUnclosedSales>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<RetryUnclosedSale>(
        [](ServiceRegistry& r) { return std::make_shared<RetryUnclosedSale>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<DropUnclosedSale>(
        [](ServiceRegistry& r) { return std::make_shared<DropUnclosedSale>(r.get<PaymentRepository>()); });
    registry.registerLazySingleton<KeepUnclosedSale>(
        [](ServiceRegistry& r) { return std::make_shared<KeepUnclosedSale>(r.get<PaymentRepository>()); });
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
    // Read once when first asked for, then again after every change.
    registry.registerLazySingleton<UnclosedSales>([](ServiceRegistry& r) -> std::shared_ptr<UnclosedSales> {
        auto unclosed = std::make_shared<UnclosedSalesRegister>(r.get<LocalStore>());
        // Started but not awaited, so the register can be handed out before its first reading has
        // finished.
        QCoro::Task<void> reading = unclosed->reload();
        return unclosed;
    });
    // Asking for this source also builds UnclosedSales if needed, and so starts its first reading.
    // Both are singletons, so the source works on the same register that others get from the
    // registry.
    registry.registerLazySingleton<PaymentLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<PaymentLocalDataSourceImpl>(r.get<LocalStore>(), r.get<UnclosedSales>()); });
}
