#pragma once

#include "features/printing/domain/print_data/print_data_common.h"
#include "model/cash/cash_flow.h"

// The slip of a cash deposit or outflow, for a receipt printer.
struct CashFlowPrintData : PrintDataCommon {
    CashFlow cashFlow;

    bool operator==(const CashFlowPrintData&) const = default;
};
