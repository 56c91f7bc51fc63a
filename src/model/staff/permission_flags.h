#pragma once

#include "model/enums/screen_enums.h"

// The flag of one permission on anything that carries the nine permission
// flags under their own names (a role, an employee).
template <class Holder>
auto& permissionFlag(Holder& holder, RolePermission permission)
{
    switch (permission) {
    case RolePermission::acceptPayments: return holder.acceptPayments;
    case RolePermission::manageOpenTickets: return holder.manageOpenTickets;
    case RolePermission::deleteOpenTicketItems: return holder.deleteOpenTicketItems;
    case RolePermission::openDrawerWithoutSale: return holder.openDrawerWithoutSale;
    case RolePermission::viewAllReceipts: return holder.viewAllReceipts;
    case RolePermission::reprintReceipts: return holder.reprintReceipts;
    case RolePermission::viewCashClosing: return holder.viewCashClosing;
    case RolePermission::splitMergeTicketsItems: return holder.splitMergeTicketsItems;
    case RolePermission::modifySettings: break;
    }
    return holder.modifySettings;
}

// Visits the nine flags under their names, in permission order.
template <class Self, class Visit>
void visitPermissionFlags(Self& self, Visit&& visit)
{
    visit("acceptPayments", self.acceptPayments);
    visit("manageOpenTickets", self.manageOpenTickets);
    visit("deleteOpenTicketItems", self.deleteOpenTicketItems);
    visit("openDrawerWithoutSale", self.openDrawerWithoutSale);
    visit("viewAllReceipts", self.viewAllReceipts);
    visit("reprintReceipts", self.reprintReceipts);
    visit("viewCashClosing", self.viewCashClosing);
    visit("splitMergeTicketsItems", self.splitMergeTicketsItems);
    visit("modifySettings", self.modifySettings);
}
