#pragma once

#include "features/printing/layouts/print_data/print_data.h"

#include <QString>

#include <optional>

// A print job as the local store keeps it from the moment it is handed to
// its printer until it is printed or dismissed: exactly one of the four
// kinds is set.
struct KeptPrintJob {
    std::optional<KitchenOrderPrintData> kitchenOrder;
    std::optional<TicketPrintData> ticket;
    std::optional<ShiftReportPrintData> shiftReport;
    std::optional<CashFlowPrintData> cashFlow;
    // True while its printer is being tried; false once it failed.
    bool inFlight = false;
    // Why it failed, for the operator; empty while in flight.
    QString error;
    // Some of its bytes reached the printer on an attempt (or an attempt was
    // cut short by the end of the program): it may be on paper already.
    bool mayHavePrinted = false;

    static KeptPrintJob of(const PrintData& job, bool inFlight, QString error = {}, bool mayHavePrinted = false)
    {
        KeptPrintJob kept;
        std::visit(
            [&kept](const auto& data) {
                using Job = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<Job, KitchenOrderPrintData>)
                    kept.kitchenOrder = data;
                else if constexpr (std::is_same_v<Job, TicketPrintData>)
                    kept.ticket = data;
                else if constexpr (std::is_same_v<Job, ShiftReportPrintData>)
                    kept.shiftReport = data;
                else
                    kept.cashFlow = data;
            },
            job);
        kept.inFlight = inFlight;
        kept.error = std::move(error);
        kept.mayHavePrinted = mayHavePrinted;
        return kept;
    }

    // None when no kind is set (a record written by a later version).
    std::optional<PrintData> job() const
    {
        if (kitchenOrder)
            return PrintData(*kitchenOrder);
        if (ticket)
            return PrintData(*ticket);
        if (shiftReport)
            return PrintData(*shiftReport);
        if (cashFlow)
            return PrintData(*cashFlow);
        return std::nullopt;
    }

    bool operator==(const KeptPrintJob&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("kitchenOrder", self.kitchenOrder);
        visit("ticket", self.ticket);
        visit("shiftReport", self.shiftReport);
        visit("cashFlow", self.cashFlow);
        visit("inFlight", self.inFlight);
        visit("error", self.error);
        visit("mayHavePrinted", self.mayHavePrinted);
    }
};
