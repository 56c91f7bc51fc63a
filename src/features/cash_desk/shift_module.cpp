/*
 * Wires the shift feature into the service registry as a chain: controllers take use cases, use
 * cases take the repository, and the repository takes a remote and a local data source. The
 * factories look up their dependencies only when they run, so the top of the chain can be
 * registered before the bottom. ApiClient, LocalStore and ShiftOpenings are not registered here
 * and must be available when the chain is first resolved.
 */
#include "features/cash_desk/shift_module.h"

#include "core/api/api_client.h"
#include "core/cash/shift_openings.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_controller.h"
#include "features/cash_desk/shift/data/shift_local_data_source_impl.h"
#include "features/cash_desk/shift/data/shift_remote_data_source_impl.h"
#include "features/cash_desk/shift/data/shift_repository_impl.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "features/cash_desk/shift/presentation/closed_shifts_controller.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"

namespace {

// Every use case of the module forwards to the one shift repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<ShiftRepository>()); }),
     ...);
}

} // namespace

void registerShiftModule(ServiceRegistry& registry)
{
    // A new controller for every page and sheet.
    registry.registerFactory<ShiftController>([](ServiceRegistry& r) {
        // The use cases are dereferenced because the controller takes them by value: each
        // controller holds its own copies, not the registry's instances.
        return std::make_shared<ShiftController>(*r.get<GetShift>(), *r.get<GetBillPayments>(),
                                                 *r.get<SyncShiftCashFlows>(), *r.get<WatchCashFlows>(),
                                                 *r.get<OpenShift>(), *r.get<GetClosedShift>(),
                                                 *r.get<FindOpenShift>());
    });
    registry.registerFactory<CashFlowController>([](ServiceRegistry& r) {
        return std::make_shared<CashFlowController>(*r.get<CreateCashFlow>(), *r.get<WatchCashFlows>(),
                                                    *r.get<DeleteCashFlow>());
    });
    registry.registerFactory<CloseShiftController>(
        [](ServiceRegistry& r) { return std::make_shared<CloseShiftController>(*r.get<CloseShift>()); });
    registry.registerFactory<ClosedShiftsController>(
        [](ServiceRegistry& r) { return std::make_shared<ClosedShiftsController>(*r.get<GetClosedShifts>()); });

    // A use case has to be in this list before a controller factory can get it. WatchCashFlows
    // serves both the shift and the cash flow controller.
    registerUseCases<GetShift, GetClosedShift, GetBillPayments, SyncShiftCashFlows, OpenShift, FindOpenShift, CloseShift,
                     GetClosedShifts, CreateCashFlow, DeleteCashFlow, WatchCashFlows>(registry);

    // Registered under the interface, so the use cases never name the implementation; the explicit
    // return type makes the lambda convert the pointer to the interface's. As a single instance,
    // it gives all use cases the same data sources and the same openings record.
    registry.registerLazySingleton<ShiftRepository>([](ServiceRegistry& r) -> std::shared_ptr<ShiftRepository> {
        return std::make_shared<ShiftRepositoryImpl>(r.get<ShiftRemoteDataSource>(), r.get<ShiftLocalDataSource>(),
                                                     r.get<ShiftOpenings>()->record());
    });
    registry.registerLazySingleton<ShiftRemoteDataSource>([](ServiceRegistry& r) -> std::shared_ptr<ShiftRemoteDataSource> {
        return std::make_shared<ShiftRemoteDataSourceImpl>(r.get<ApiClient>());
    });
    registry.registerLazySingleton<ShiftLocalDataSource>([](ServiceRegistry& r) -> std::shared_ptr<ShiftLocalDataSource> {
        return std::make_shared<ShiftLocalDataSourceImpl>(r.get<LocalStore>());
    });
}
