#pragma once

#include "features/cash_desk/payment/domain/kitchen_order_due.h"
#include "model/cash/unclosed_sale.h"
#include "model/enums/status_enums.h"
#include "model/tickets/receipt.h"

#include <QList>
#include <QString>

#include <optional>

// A kept sale that a retry (or a drop that found it closed) has closed.
struct ClosedUnclosedSale {
    UnclosedSale sale;
    Receipt receipt;

    bool operator==(const ClosedUnclosedSale&) const = default;
};

// The paid sales that wait on this terminal for the back office to close
// them.
struct UnclosedSalesState {
    BlocDataStatus status = BlocDataStatus::initial;
    QList<UnclosedSale> sales;
    QString message; // why the last load, retry or drop failed
    QString notice;  // what the last retry or drop did
    // The sale a retry or drop runs for; empty when none runs.
    QString busyKey;
    // Closed by this page: each is told to the printers and kitchen once.
    QList<ClosedUnclosedSale> closed;
    // Lines a failed retry put on their ticket: each told to the kitchen once.
    QList<KitchenOrderDue> kitchenOrders;

    bool operator==(const UnclosedSalesState&) const = default;
};
