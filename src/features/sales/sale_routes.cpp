#include "features/sales/sale_routes.h"

#include "features/sales/presentation/screen/sale_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// The sale screen built behind the PIN pad of a start, for the visit the
// PIN opens: its catalogue is read and laid out while the cashier types.
struct PageAhead {
    QPointer<SalePage> page;
    // Frees the page with the router when no visit takes it.
    QMetaObject::Connection freed;

    SalePage* take()
    {
        QObject::disconnect(freed);
        SalePage* taken = page.data();
        page.clear();
        return taken;
    }
    void drop() { delete take(); }
};

bool showsThePin(const AppRouter& router)
{
    const QStringList locations = router.locations();
    return !locations.isEmpty() && locations.constLast() == AppRoutes::pinCode && !locations.contains(AppRoutes::sale);
}

} // namespace

void addSaleRoutes(AppRouter& router, ServiceRegistry& registry, std::function<SaleScreenHooks()> hooks,
                   std::function<void(SalePage&)> onBuilt)
{
    const auto build = [&registry, hooks, onBuilt] {
        auto* page = new SalePage(registry, hooks ? hooks() : SaleScreenHooks{});
        if (onBuilt)
            onBuilt(*page);
        return page;
    };
    auto ahead = std::make_shared<PageAhead>();
    router.addRoute(AppRoutes::sale, [build, ahead](const RouteRequest&) -> QWidget* {
        if (SalePage* page = ahead->take())
            return page;
        return build();
    });
    QObject::connect(&router, &AppRouter::locationChanged, &router, [&router, build, ahead](const QString& location) {
        if (location == AppRoutes::sale)
            return;
        if (!showsThePin(router)) {
            // Elsewhere the session may change: a screen built for this one would be stale.
            ahead->drop();
            return;
        }
        // After the pad's first frame, which the build must not hold up.
        QTimer::singleShot(0, &router, [&router, build, ahead] {
            if (ahead->page || !showsThePin(router))
                return;
            SalePage* page = build();
            if (const QWidget* pad = router.currentPage())
                page->resize(pad->size());
            ahead->page = page;
            ahead->freed = QObject::connect(&router, &QObject::destroyed, page, [page] { delete page; });
        });
    });
}
