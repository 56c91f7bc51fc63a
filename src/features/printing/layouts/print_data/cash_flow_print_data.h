#pragma once

#include "features/printing/layouts/print_data/print_data_common.h"
#include "model/cash/cash_flow.h"

// The slip of a cash deposit or outflow, for a receipt printer.
struct CashFlowPrintData : PrintDataCommon {
    CashFlow cashFlow;

    bool operator==(const CashFlowPrintData&) const = default;

    // Every field, the common ones first (for the stored records).
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        commonFields(self, visit);
        visit("cashFlow", self.cashFlow);
    }
};
