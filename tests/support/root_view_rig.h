#pragma once

#include "app/register_dependencies.h"
#include "core/registry/service_registry.h"
#include "support/manual_clock.h"
#include "support/sale_fixture.h"
#include "support/screen_lookup.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"

#include <QSize>
#include <QStringList>

#include <memory>

// A rig's first base where the test moves time itself: the clock is the
// program's before the root view is built, and outlives it, since a timer
// is disarmed on the clock that armed it.
struct OnManualClock {
    ManualClock clock;
};

// A signed-in root view over the simulator (demo seed) and a real local
// store, both in the registry beside the modules the test names; the snack
// bars it shows are recorded. The test adds its routes, then show().
class RootViewRig {
public:
    using Modules = void (*)(ServiceRegistry&);

    explicit RootViewRig(Modules modules = &registerFeatureModules);
    RootViewRig(const RootViewRig&) = delete;
    RootViewRig& operator=(const RootViewRig&) = delete;

    // A bare widget on the sale route, for the screens pushed from it.
    void standInForSale();
    // Shows the root view at that size on the sale route.
    void show(QSize size = {1024, 768});

    AppRouter& router() const { return *app->router(); }

    template <typename T = QWidget>
    T* visible(const QString& name) const
    {
        return visibleChild<T>(*app, name);
    }

    SaleFixture f;
    ServiceRegistry registry;
    std::unique_ptr<PosApp> app;
    QStringList snacks;
};
