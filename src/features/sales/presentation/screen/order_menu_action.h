#pragma once

#include "features/sales/domain/order_menu_options.h"
#include "features/sales/presentation/screen/sale_screen_context.h"

class QWidget;

// The menu's inputs as the order, the employee and the printers are now.
OrderMenuInputs orderMenuInputs(const SaleScreenContext& context);

// Runs the chosen entry of the order menu; from is the widget the menu
// belongs to (its router, its window).
void runOrderMenuAction(QWidget* from, const SaleScreenContext& context, PopUpMenuOption option);
