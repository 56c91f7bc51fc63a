#pragma once

#include "core/money/cents.h"
#include "features/cash_desk/payment/domain/kitchen_order_due.h"
#include "model/cash/payment.h"
#include "model/enums/status_enums.h"
#include "model/tickets/bill_info.h"
#include "model/tickets/receipt.h"

#include <QList>
#include <QString>

#include <optional>

// The bill being charged on the payment page.
struct PaymentState {
    qint64 ticketId = 0; // 0 for a sale never saved, until it is closed
    double total = 0;
    QList<Payment> payments;
    double remaining = 0; // the part of the total no paid row covers yet
    CompletePaymentStatus status = CompletePaymentStatus::initial;
    QString message; // why the last close failed
    std::optional<BillInfo> order;
    Receipt closedSale = Receipt::blank();
    bool isBusy = false; // rows are being split or removed
    // The close failed and the sale was kept on this terminal as unclosed.
    bool saleKept = false;
    // A repeated close found the ticket charged elsewhere: nothing is left
    // to close or keep here.
    bool chargedElsewhere = false;
    // Lines told to the kitchen after failed closes put them on the ticket;
    // the page tells each once. The order's lines show them as sent.
    QList<KitchenOrderDue> kitchenOrders;

    money::Cents totalCents() const { return money::toCents(total); }
    money::Cents remainingCents() const { return money::toCents(remaining); }
    // Every row is paid; a bill without rows counts as paid.
    bool allRowsPaid() const;
    // The paid rows cover the total exactly, with something paid.
    bool coversTotal() const;
    bool isClosed() const { return !(closedSale == Receipt::blank()); }
    // What the paid cash rows give back: the cash handed over above them.
    money::Cents changeCents() const;

    bool operator==(const PaymentState&) const = default;
};
