/*
 * Adds the two payment routes to the router. Each visit builds a new page with a controller from
 * the registry and freshly fetched hooks, or default hooks when no hooks function was given. The
 * registry is captured by reference and must outlive the routes.
 */
#include "features/cash_desk/payment_routes.h"

#include "core/registry/service_registry.h"
#include "features/cash_desk/payment/presentation/bill_payment_page.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_controller.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

void addPaymentRoutes(AppRouter& router, ServiceRegistry& registry, std::function<PaymentPageHooks()> hooks)
{
    router.addRoute(AppRoutes::billPayment, [&registry, hooks](const RouteRequest& request) -> QWidget* {
        const std::optional<double> total = request.decimalParam(QStringLiteral("total"));
        const std::optional<qint64> ticketId = request.integerParam(QStringLiteral("ticketId"), 0);
        const std::optional<BillInfo> order = request.argumentAs<BillInfo>();
        // Zero is accepted for both numbers, while a missing or negative one, or a missing order,
        // stops the page before it is built: total 0 passes, -1 throws.
        if (!total || *total < 0 || !ticketId || *ticketId < 0 || !order)
            throw RouteArgumentError("the payment needs a total, a ticket id and the order");
        return new BillPaymentPage(registry.get<PaymentController>(), hooks ? hooks() : PaymentPageHooks{}, *ticketId,
                                   order, *total);
    });
    router.addRoute(AppRoutes::unclosedSales, [&registry, hooks](const RouteRequest&) -> QWidget* {
        return new UnclosedSalesPage(registry.get<UnclosedSalesController>(), hooks ? hooks() : PaymentPageHooks{});
    });
}
