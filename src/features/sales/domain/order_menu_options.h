#pragma once

#include "model/enums/pop_up_menu_option.h"

#include <QList>

// What the order menu's entries depend on, read when the menu opens.
struct OrderMenuInputs {
    bool hasTicket = false;
    bool hasLines = false;
    bool hasCustomer = false;
    bool printersConfigured = false;
    bool mayOpenDrawer = false;     // openDrawerWithoutSale
    bool mayReprint = false;        // reprintReceipts
};

// The entries the menu lists, in declared order.
QList<PopUpMenuOption> orderMenuOptions(const OrderMenuInputs& inputs);
// Whether a listed entry can be chosen.
bool isOrderMenuOptionEnabled(PopUpMenuOption option, const OrderMenuInputs& inputs);
