/*
 * Measures the main window rather than the widget asked about, so that a dialog and the screen
 * beneath it agree on the layout.
 */
#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

#include <algorithm>

namespace {

// The main window, also for a widget inside a dialog over it.
const QWidget* mainWindowOf(const QWidget* widget)
{
    // window() stops at the nearest window, which may be a dialog; the loop climbs through its
    // parent until a window has none.
    const QWidget* window = widget->window();
    while (window->isWindow() && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

namespace SaleWindow {

QWidget* mainWindow(const QWidget* widget)
{
    return const_cast<QWidget*>(mainWindowOf(widget));
}

bool isNarrow(const QWidget* widget)
{
    return mainWindowOf(widget)->width() < 731;
}

bool isShort(const QWidget* widget)
{
    return mainWindowOf(widget)->height() < 420;
}

bool showsSummaryColumn(int width, int height)
{
    // A window of 900 by 480 fails, 900 by 481 passes.
    return width > 730 && std::min(width, height) > 480;
}

bool summaryInRow(int width, int height)
{
    // Never true together with showsSummaryColumn, which needs a height above 480.
    return width > 730 && height < 420;
}

bool showsSummaryColumn(const QWidget* widget)
{
    const QWidget* window = mainWindowOf(widget);
    return showsSummaryColumn(window->width(), window->height());
}

} // namespace SaleWindow
