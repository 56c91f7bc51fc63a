#pragma once

#include "features/printing/layouts/print_data/print_data_common.h"
#include "model/cash/payment.h"
#include "model/enums/ticket_enums.h"
#include "model/tickets/bill_info.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

#include <optional>

// A customer document of a ticket: bill, sub-bill, sale receipt or reprinted
// receipt, told apart by ticketType.
struct TicketPrintData : PrintDataCommon {
    qint64 ticketId = 0;
    qint64 folio = 0;
    std::optional<qint64> tpvId;
    BillInfo billInfo;
    QList<Payment> subBills;
    TicketType ticketType = TicketType::sale;
    std::optional<QDateTime> closedAt;

    QJsonObject toJson() const;

    bool operator==(const TicketPrintData&) const = default;

    // Every field, the common ones first (for the stored records).
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        commonFields(self, visit);
        visit("ticketId", self.ticketId);
        visit("folio", self.folio);
        visit("tpvId", self.tpvId);
        visit("billInfo", self.billInfo);
        visit("subBills", self.subBills);
        visit("ticketType", self.ticketType);
        visit("closedAt", self.closedAt);
    }
};
