#pragma once

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/sale_screen_hooks.h"

#include <QPointer>

class QWidget;

// What the views of one visit of the sale screen share: its two
// controllers and the hooks to the rest of the application.
struct SaleScreenContext {
    QPointer<CurrentOrderController> order;
    QPointer<SaleDataController> saleData;
    SaleScreenHooks hooks;

    AppPrefs prefs() const { return hooks.prefs ? hooks.prefs() : AppPrefs{}; }
    qint64 restaurantId() const { return prefs().restaurant.id; }
    Employee employee() const { return hooks.employee ? hooks.employee() : Employee::blank(); }
    QList<Printer> printers() const { return hooks.printers ? hooks.printers() : QList<Printer>{}; }
    // The terminal has an open shift.
    bool shiftOpen() const
    {
        const auto shift = prefs().tpv.currentShiftId;
        return shift.has_value() && *shift != 0;
    }
};

// Window terms of the sale screen, in logical pixels of the widget's window.
namespace SaleWindow {
// The main window, also for a widget inside a dialog over it.
QWidget* mainWindow(const QWidget* widget);
// Narrower than 731.
bool isNarrow(const QWidget* widget);
// Lower than 420.
bool isShort(const QWidget* widget);
// Wide and tall enough for the order summary beside the catalogue.
bool showsSummaryColumn(const QWidget* widget);
bool showsSummaryColumn(int width, int height);
// Wide but short: the order summary lays its two parts side by side.
bool summaryInRow(int width, int height);
} // namespace SaleWindow
