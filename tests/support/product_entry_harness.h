#pragma once

#include "support/manual_clock.h"

#include "ui/router/app_router.h"

#include <QStackedWidget>
#include <QWidget>

class ToastHost;

// A window with a real router carrying the numeric pad and the product
// detail over a home page, the screen taps come from; a toast host; and a
// clock the test moves.
class ProductEntryHarness {
public:
    ProductEntryHarness();
    ~ProductEntryHarness();

    ManualClock clock;
    QWidget window;
    QStackedWidget* stack;
    AppRouter* router;
    ToastHost* toasts;

    QWidget* home() const;
    QWidget* top() const { return router->currentPage(); }
    template <typename T>
    T* topAs() const
    {
        return qobject_cast<T*>(router->currentPage());
    }

    // Taps the on-screen keys of the pad on top ("ACEPTAR" accepts).
    void pressKeys(const QStringList& keys) const;
    // Goes back from the page on top.
    void back() const;
    // Lets the product detail on top build its controls.
    void settle();
    // The toast on screen, or the empty text.
    QString toast() const;
};
