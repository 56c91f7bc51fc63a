/*
 * Tells the registry how to build the split editor's controller and the chain beneath it: two use
 * cases share one repository, which sits on the remote data source and, below that, the ApiClient.
 * The controller can be registered first because each lambda looks up its dependencies only when
 * it runs.
 */
#include "features/tickets/split_ticket_module.h"

#include "core/api/api_client.h"
#include "core/registry/service_registry.h"
#include "features/tickets/split/data/split_ticket_remote_data_source_impl.h"
#include "features/tickets/split/data/split_ticket_repository_impl.h"
#include "features/tickets/split/domain/usecases/move_and_create_tickets.h"
#include "features/tickets/split/domain/usecases/read_split_ticket.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"

void registerSplitTicketModule(ServiceRegistry& registry)
{
    // A shared controller would carry the drafts and ticks of one split into the next.
    registry.registerFactory<SplitTicketController>(
        [](ServiceRegistry& r) {
            return std::make_shared<SplitTicketController>(*r.get<MoveAndCreateTickets>(), *r.get<ReadSplitTicket>());
        });
    registry.registerLazySingleton<ReadSplitTicket>(
        [](ServiceRegistry& r) { return std::make_shared<ReadSplitTicket>(r.get<SplitTicketRepository>()); });
    registry.registerLazySingleton<MoveAndCreateTickets>(
        [](ServiceRegistry& r) { return std::make_shared<MoveAndCreateTickets>(r.get<SplitTicketRepository>()); });
    registry.registerLazySingleton<SplitTicketRepository>([](ServiceRegistry& r) {
        return std::make_shared<SplitTicketRepositoryImpl>(r.get<SplitTicketRemoteDataSource>());
    });
    registry.registerLazySingleton<SplitTicketRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<SplitTicketRemoteDataSourceImpl>(r.get<ApiClient>()); });
}
