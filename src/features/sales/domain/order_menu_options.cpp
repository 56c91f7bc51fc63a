/*
 * Works out the order menu in two independent steps: orderMenuOptions decides which entries
 * appear, and isOrderMenuOptionEnabled decides whether an entry can be chosen. The listing rules
 * are looser for several entries, so an entry can appear greyed out. A change to one switch
 * usually needs a look at the other.
 */
#include "features/sales/domain/order_menu_options.h"

QList<PopUpMenuOption> orderMenuOptions(const OrderMenuInputs& in)
{
    QList<PopUpMenuOption> options;
    for (const PopUpMenuOption option : enumValues<PopUpMenuOption>()) {
        switch (option) {
        case PopUpMenuOption::openCashDrawer:
            // Either condition is enough to list the entry, but enabling it takes both: with the
            // permission and no printers it shows disabled. The continue skips the append below
            // and moves on to the next option.
            if (!in.mayOpenDrawer && !in.printersConfigured)
                continue;
            break;
        case PopUpMenuOption::reprintOrder:
            if (!in.mayReprint && !in.printersConfigured)
                continue;
            break;
        case PopUpMenuOption::clear:
            if (in.hasTicket)
                continue;
            break;
        case PopUpMenuOption::addCustomer:
            if (!in.hasLines)
                continue;
            break;
        case PopUpMenuOption::cancelTicket:
        case PopUpMenuOption::printBill:
            if (!in.hasTicket)
                continue;
            break;
        // The remaining entries are listed unconditionally; splitTicket, for example, shows
        // without a ticket but is disabled.
        default:
            break;
        }
        options.append(option);
    }
    return options;
}

bool isOrderMenuOptionEnabled(PopUpMenuOption option, const OrderMenuInputs& in)
{
    switch (option) {
    case PopUpMenuOption::synchronize:
        return true;
    case PopUpMenuOption::clear:
        return in.hasLines || in.hasCustomer;
    case PopUpMenuOption::addCustomer:
        return in.hasLines;
    case PopUpMenuOption::openCashDrawer:
        return in.mayOpenDrawer && in.printersConfigured;
    case PopUpMenuOption::reprintOrder:
        return in.mayReprint && in.printersConfigured && in.hasTicket;
    case PopUpMenuOption::cancelTicket:
    case PopUpMenuOption::printBill:
    case PopUpMenuOption::assignToTicket:
    case PopUpMenuOption::editTicket:
    case PopUpMenuOption::moveTicket:
    case PopUpMenuOption::splitTicket:
        return in.hasTicket;
    }
    // Reached only by a value with no case above, which therefore stays disabled.
    return false;
}
