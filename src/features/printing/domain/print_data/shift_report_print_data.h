#pragma once

#include "features/printing/domain/print_data/print_data_common.h"
#include "model/cash/shift.h"
#include "model/staff/restaurant.h"

// The cash closing of a shift, for a receipt printer; its kind is
// currentShift or closeShift.
struct ShiftReportPrintData : PrintDataCommon {
    Restaurant restaurant;
    Shift shift;
    double deposits = 0;
    double outflows = 0;
    bool isClosed = false;

    bool operator==(const ShiftReportPrintData&) const = default;
};
