#pragma once

#include "core/printing/print_document_events.h"
#include "features/cash_desk/shift/presentation/cash_closing_view.h"

#include <QString>

#include <initializer_list>

class AppBar;
class QToolButton;
class QWidget;
struct AppPrefs;
struct ShiftState;

// What the current-shift and closed-shift pages build alike.
namespace shift_page_parts {

// A text button of the app bar, large enough for a finger.
QToolButton* barButton(QWidget* bar, const QString& objectName, const QString& text);

// The bar on top of the page, the widgets in a scrolled column below it.
void layOut(QWidget* page, AppBar* bar, std::initializer_list<QWidget*> column);

// The closing view's input for the state's shift and cash flows.
CashClosingView::Input closing(const ShiftState& state, bool isClosed, const Employee& employee);

// The printed cash closing of the shift: that of the current shift or, once
// closed, that of its close.
PrintShiftReportEvent report(const AppPrefs& prefs, const Shift& shift, const QString& employeeName,
                             money::Cents deposits, money::Cents outflows, bool closed);

} // namespace shift_page_parts
