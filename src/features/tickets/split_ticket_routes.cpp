/*
 * Opens the split editor for a route request: the argument is checked first, then a controller is
 * fetched and loaded, and the page is built over it.
 */
#include "features/tickets/split_ticket_routes.h"

#include "core/registry/service_registry.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "features/tickets/split/presentation/split_ticket_page.h"
#include "features/tickets/split/presentation/split_ticket_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QVariantMap>

void addSplitTicketRoutes(AppRouter& router, ServiceRegistry& registry, std::function<qint64()> restaurantId)
{
    // The registry is captured by reference and must outlive the route.
    router.addRoute(AppRoutes::splitTicket, [&registry, restaurantId](const RouteRequest& request) -> QWidget* {
        const auto argument = request.argumentAs<QVariantMap>();
        const auto ticket = argument ? RouteRequest::valueAs<Ticket>(argument->value(QStringLiteral("ticket")))
                                     : std::nullopt;
        const auto lines = argument
            ? RouteRequest::valueAs<QList<OrderItem>>(argument->value(QStringLiteral("products")))
            : std::nullopt;
        if (!ticket || ticket->id <= 0 || !lines)
            throw RouteArgumentError("/split-ticket needs a saved ticket and its lines");
        auto controller = registry.get<SplitTicketController>();
        // Runs before the view exists, since the view's constructor already draws the controller's
        // state. The restaurant is asked for at each opening and is 0 when no reader function was
        // given.
        controller->initialize(*ticket, restaurantId ? restaurantId() : 0, *lines);
        return new SplitTicketPage(new SplitTicketView(controller, ticket->id));
    });
}
