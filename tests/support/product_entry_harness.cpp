/*
 * Drives the product entry pages as a cashier would, by finding buttons by object name on the
 * router's current page and clicking them. The constructor registers the routes before it opens
 * the home page, and later calls act on whatever page is then on top. Time moves only through the
 * harness's clock, which settle() advances.
 */
#include "support/product_entry_harness.h"
#include "support/screen_lookup.h"

#include "features/sales/presentation/product_detail/product_detail_controller.h"
#include "features/sales/presentation/product_entry/product_entry_routes.h"
#include "ui/messages/toast_host.h"
#include "ui/router/app_routes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

ProductEntryHarness::ProductEntryHarness()
    : stack(new QStackedWidget(&window)),
      router(new AppRouter(stack, [] { return AuthenticationStatus::authenticated; })),
      toasts(new ToastHost(&window))
{
    router->addRoute(AppRoutes::sale, [](const RouteRequest&) -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("home"));
        return page;
    });
    addProductEntryRoutes(*router);
    router->go(AppRoutes::sale);
    window.resize(1024, 768);
    // No layout ties the stack to the window, so it needs its own resize.
    stack->resize(1024, 768);
    window.show();
}

ProductEntryHarness::~ProductEntryHarness() = default;

QWidget* ProductEntryHarness::home() const
{
    return stack->findChild<QWidget*>(QStringLiteral("home"));
}

void ProductEntryHarness::pressKeys(const QStringList& keys) const
{
    for (const QString& key : keys) {
        const QString name = key == QLatin1String("ACEPTAR") ? QStringLiteral("numpadAccept")
                                                            : QStringLiteral("numpadKey") + key;
        // The page is looked up again for each key, since a click may have changed it. Key "7" is
        // the button "numpadKey7". A failed check leaves only this method; the calling test runs
        // on.
        auto* button = top()->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(QStringLiteral("no key ") + key));
        button->click();
    }
}

void ProductEntryHarness::back() const
{
    for (const QString& name : {QStringLiteral("numpadBack"), QStringLiteral("productDetailBack")}) {
        if (auto* button = top()->findChild<QAbstractButton*>(name)) {
            button->click();
            // Pages released with deleteLater are destroyed now, without waiting for an event
            // loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
    }
    QFAIL("no back button on top");
}

void ProductEntryHarness::settle()
{
    clock.advance(ProductDetailController::kInitialisingTime);
}

QString ProductEntryHarness::toast() const
{
    return toastText(*toasts);
}
