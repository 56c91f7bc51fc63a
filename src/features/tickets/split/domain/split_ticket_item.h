#pragma once

#include "core/money/cents.h"
#include "model/catalog/modifier.h"

#include <QList>
#include <QString>

#include <optional>

// One unit of a line (or one whole weighed line) in the split editor. The
// units of one line differ only by their place, so each can be ticked alone.
struct SplitTicketItem {
    qint64 itemId = 0; // the ticket line's id on the server
    std::optional<qint64> variantId;
    int position = 0; // place within its draft, from 0
    int ticketNumber = 0; // number of the draft that holds it
    QString name;
    QString saleFor;
    double quantity = 0; // 1.0 for a unit, else the weight
    double price = 0; // for one unit; a weighed line's whole amount
    QString comments;
    QList<Modifier> modifiers; // each with its chosen options

    bool isSoldByUnit() const { return saleFor == QStringLiteral("UNIT"); }

    // What the item costs, rounded to the cent once: (price + options) x
    // quantity by the unit; a weighed line its price plus its options.
    money::Cents totalCents() const;

    bool operator==(const SplitTicketItem&) const = default;
};
