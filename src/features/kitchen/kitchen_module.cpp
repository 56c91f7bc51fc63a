/*
 * Wires the kitchen feature together in the service registry: data sources and screen link at the
 * bottom, the repository and use cases over them, the controller, sender and undelivered list on
 * top. Each entry is a lambda that asks the registry for its dependencies when it runs, so an
 * entry may come before those it needs, as the sender does. ApiClient and LocalStore are not
 * registered here and must be available once a data source is built.
 */
#include "features/kitchen/kitchen_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/kitchen/data/kitchen_devices_repository_impl.h"
#include "features/kitchen/data/kitchen_screen_client.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "features/kitchen/presentation/sender/kitchen_order_controller.h"
#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"

namespace {

// Every device use case forwards to the one repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<KitchenDevicesRepository>()); }),
     ...);
}

} // namespace

void registerKitchenModule(ServiceRegistry& registry)
{
    // The use cases go in as objects, not pointers. Each wraps just one shared pointer, so even
    // copies lead to the same repository or link.
    registry.registerFactory<KitchenDevicesController>([](ServiceRegistry& r) {
        return std::make_shared<KitchenDevicesController>(*r.get<GetKitchenDevices>(), *r.get<CreateKitchenDevice>(),
                                                          *r.get<UpdateKitchenDevice>(), *r.get<DeleteKitchenDevice>(),
                                                          *r.get<SendToKitchenDevice>());
    });
    // One sender and one undelivered list for the whole application: what
    // did not reach a screen is listed in one place.
    registry.registerLazySingleton<KitchenOrderSender>([](ServiceRegistry& r) -> std::shared_ptr<KitchenOrderSender> {
        return std::make_shared<KitchenOrderController>(*r.get<GetStoredKitchenDevices>(),
                                                        *r.get<SendToKitchenDevice>(),
                                                        r.get<UndeliveredKitchenMessageList>());
    });
    // The sender depends on this list, so the list must not ask for the sender in turn; it gets
    // the send use case and the store directly.
    registry.registerLazySingleton<UndeliveredKitchenMessageList>([](ServiceRegistry& r) {
        return std::make_shared<UndeliveredKitchenMessageList>(*r.get<GetStoredKitchenDevices>(),
                                                               *r.get<SendToKitchenDevice>(), r.get<LocalStore>());
    });
    // The same list under its interface type. Constructing another here would separate what the
    // sender works with from what users of the interface see.
    registry.registerLazySingleton<UndeliveredKitchenMessages>(
        [](ServiceRegistry& r) -> std::shared_ptr<UndeliveredKitchenMessages> {
            return r.get<UndeliveredKitchenMessageList>();
        });

    // A type fits in here only if a shared KitchenDevicesRepository is all its constructor needs.
    // SendToKitchenDevice takes the link instead, hence its own entry below.
    registerUseCases<GetKitchenDevices, CreateKitchenDevice, UpdateKitchenDevice, DeleteKitchenDevice,
                     GetStoredKitchenDevices>(registry);
    registry.registerLazySingleton<SendToKitchenDevice>(
        [](ServiceRegistry& r) { return std::make_shared<SendToKitchenDevice>(r.get<KitchenScreenLink>()); });

    registry.registerLazySingleton<KitchenDevicesRepository>([](ServiceRegistry& r) {
        return std::make_shared<KitchenDevicesRepositoryImpl>(r.get<KitchenDevicesRemoteDataSource>(),
                                                              r.get<KitchenDevicesLocalDataSource>());
    });
    registry.registerLazySingleton<KitchenDevicesRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<KitchenDevicesRemoteDataSourceImpl>(r.get<ApiClient>()); });
    registry.registerLazySingleton<KitchenDevicesLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<KitchenDevicesLocalDataSourceImpl>(r.get<LocalStore>()); });
    // The client has no fields and starts a new transfer for each message, so one instance can
    // serve every screen.
    registry.registerLazySingleton<KitchenScreenLink>(
        [](ServiceRegistry&) { return std::make_shared<KitchenScreenClient>(); });
}
