#pragma once

#include "features/sales/domain/order_menu_options.h"
#include "features/sales/presentation/screen/sale_screen_context.h"

class QWidget;

// Why handing over or moving a ticket is refused while some of its lines
// are not saved.
inline const QString kUnsentLinesMessage =
    QStringLiteral("Guarda el ticket antes de asignarlo o moverlo: tiene productos sin enviar");

// The menu's inputs as the order, the employee and the printers are now.
OrderMenuInputs orderMenuInputs(const SaleScreenContext& context);

// Runs the chosen entry of the order menu; from is the widget the menu
// belongs to (its router, its window).
void runOrderMenuAction(QWidget* from, const SaleScreenContext& context, PopUpMenuOption option);
