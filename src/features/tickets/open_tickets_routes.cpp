/*
 * Attaches the three ticket pages to the router. Each route's function checks the request's
 * argument where it has one, takes a fresh controller from the registry, and wraps it in a view
 * and a page. An argument of the wrong shape throws RouteArgumentError before any widget is
 * created.
 */
#include "features/tickets/open_tickets_routes.h"

#include "core/registry/service_registry.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_controller.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_page.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_view.h"
#include "features/tickets/presentation/combine_tickets/combine_tickets_controller.h"
#include "features/tickets/presentation/combine_tickets/combine_tickets_page.h"
#include "features/tickets/presentation/combine_tickets/combine_tickets_view.h"
#include "features/tickets/presentation/open_tickets/open_tickets_controller.h"
#include "features/tickets/presentation/open_tickets/open_tickets_page.h"
#include "features/tickets/presentation/open_tickets/open_tickets_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

namespace {

// A missing list is an empty one; anything else that is not a list of ids
// is refused.
QList<qint64> ticketIds(const QVariant& value)
{
    // An invalid QVariant is also what QVariantMap::value gives for an absent key, so
    // "ticketSelected" may be left out.
    if (!value.isValid())
        return {};
    const std::optional<QList<qint64>> ids = RouteRequest::integerList(value);
    if (!ids)
        throw RouteArgumentError("a list of ticket ids was expected");
    return *ids;
}

// The argument of the combine route once checked, with both lists already in their real types.
struct CombineArgument {
    QList<qint64> ticketIds;
    QList<Ticket> openTickets;
};

// Accepts only a map. An empty map gives two empty lists, while a bare list of ids is refused.
CombineArgument combineArgument(const RouteRequest& request)
{
    const auto map = request.argumentAs<QVariantMap>();
    if (!map)
        throw RouteArgumentError("{\"ticketSelected\", \"ticketsOpen\"} was expected");
    const QVariant open = map->value(QStringLiteral("ticketsOpen"));
    const auto tickets = RouteRequest::valueAs<QList<Ticket>>(open);
    // Being valid tells a wrong type from an absent key: a text under "ticketsOpen" throws, and a
    // missing entry becomes an empty list through value_or.
    if (open.isValid() && !tickets)
        throw RouteArgumentError("\"ticketsOpen\" must be a list of tickets");
    // Copies of both lists: the page keeps its own.
    return {ticketIds(map->value(QStringLiteral("ticketSelected"))), tickets.value_or(QList<Ticket>{})};
}

} // namespace

// The route functions keep a reference to the registry, so it has to outlive the router's use of
// them. The hooks function is copied instead.
void addOpenTicketsRoutes(AppRouter& router, ServiceRegistry& registry, std::function<OpenTicketsHooks()> hooks)
{
    router.addRoute(AppRoutes::tickets, [&registry, hooks](const RouteRequest&) -> QWidget* {
        // hooks() is called at each opening, so the page gets hooks made at that moment and not
        // when the routes were added.
        return new OpenTicketsPage(new OpenTicketsView(registry.get<OpenTicketsController>(), hooks()));
    });
    router.addRoute(AppRoutes::assignTicket, [&registry](const RouteRequest& request) -> QWidget* {
        // Read before the view is built, so that a bad list throws while there is no widget to
        // clean up.
        const QList<qint64> ids = ticketIds(request.argument);
        return new AssignTicketPage(new AssignTicketView(registry.get<AssignTicketController>(), ids));
    });
    router.addRoute(AppRoutes::combineTicket, [&registry](const RouteRequest& request) -> QWidget* {
        // Kept in a local, so that its two lists can be moved into the view separately.
        CombineArgument argument = combineArgument(request);
        return new CombineTicketsPage(new CombineTicketsView(registry.get<CombineTicketsController>(),
                                                             std::move(argument.ticketIds),
                                                             std::move(argument.openTickets)));
    });
}
