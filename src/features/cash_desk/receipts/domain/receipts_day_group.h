#pragma once

#include "model/tickets/receipt.h"

#include <QList>
#include <QString>

// The receipts of one calendar day, in the order they arrived.
struct ReceiptsDayGroup {
    QString date; // the day key of its receipts
    QList<Receipt> receipts;

    ReceiptsDayGroup withReceipts(QList<Receipt> newReceipts) const { return {date, std::move(newReceipts)}; }

    bool operator==(const ReceiptsDayGroup&) const = default;
};
