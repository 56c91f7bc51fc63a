/*
 * Tells the service registry how to build the open-tickets feature. Controllers are registered as
 * factories, while use cases, the repository and both data sources are lazy singletons. Each
 * creator asks the registry for what it needs, which gives the chain from controller to use case
 * to repository to data sources, ending at ApiClient and LocalStore.
 */
#include "features/tickets/open_tickets_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "core/tickets/usecases/delete_ticket_item.h"
#include "core/tickets/usecases/get_open_tickets.h"
#include "features/tickets/data/open_tickets_local_data_source_impl.h"
#include "features/tickets/data/open_tickets_remote_data_source_impl.h"
#include "features/tickets/data/open_tickets_repository_impl.h"
#include "features/tickets/domain/usecases/assign_tickets_to_employee.h"
#include "features/tickets/domain/usecases/combine_tickets.h"
#include "features/tickets/domain/usecases/delete_open_ticket.h"
#include "features/tickets/domain/usecases/get_employees.h"
#include "features/tickets/domain/usecases/still_open_tickets.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_controller.h"
#include "features/tickets/presentation/combine_tickets/combine_tickets_controller.h"
#include "features/tickets/presentation/open_tickets/open_tickets_controller.h"

namespace {

// Every use case of the module forwards to the one open-tickets repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<OpenTicketsRepository>()); }),
     ...);
}

} // namespace

// ApiClient and LocalStore are not registered here, so the registry must know them by the time a
// data source is built.
void registerOpenTicketsModule(ServiceRegistry& registry)
{
    // A new controller for every page.
    registry.registerFactory<OpenTicketsController>([](ServiceRegistry& r) {
        return std::make_shared<OpenTicketsController>(*r.get<GetOpenTickets>(), *r.get<DeleteOpenTicket>());
    });
    registry.registerFactory<AssignTicketController>([](ServiceRegistry& r) {
        // The use cases are dereferenced because the controller takes them by value. Its copies
        // still point to the same repository as the registered ones.
        return std::make_shared<AssignTicketController>(*r.get<GetEmployees>(), *r.get<AssignTicketsToEmployee>());
    });
    registry.registerFactory<CombineTicketsController>(
        [](ServiceRegistry& r) {
            // Besides the merge itself, this controller gets the question of which tickets are
            // still open.
            return std::make_shared<CombineTicketsController>(*r.get<CombineTickets>(), *r.get<StillOpenTickets>());
        });

    // GetOpenTickets and DeleteTicketItem also serve the sale screen.
    registerUseCases<GetOpenTickets, DeleteTicketItem, DeleteOpenTicket, GetEmployees, AssignTicketsToEmployee,
                     CombineTickets, StillOpenTickets>(registry);

    // Registered under the interface type, which is what the use cases ask for. They are
    // registered above it, and that order works because their creators look the repository up only
    // when they run.
    registry.registerLazySingleton<OpenTicketsRepository>([](ServiceRegistry& r) {
        return std::make_shared<OpenTicketsRepositoryImpl>(r.get<OpenTicketsRemoteDataSource>(),
                                                           r.get<OpenTicketsLocalDataSource>());
    });
    // Also under its interface, so the repository does not depend on the class that sends the
    // requests.
    registry.registerLazySingleton<OpenTicketsRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<OpenTicketsRemoteDataSourceImpl>(r.get<ApiClient>()); });
    // The local source follows the same pattern, with the shared LocalStore in place of the
    // ApiClient.
    registry.registerLazySingleton<OpenTicketsLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<OpenTicketsLocalDataSourceImpl>(r.get<LocalStore>()); });
}
