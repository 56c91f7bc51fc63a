#pragma once

#include "features/printing/layouts/print_data/print_data_common.h"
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

    // Every field, the common ones first (for the stored records).
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        commonFields(self, visit);
        visit("restaurant", self.restaurant);
        visit("shift", self.shift);
        visit("deposits", self.deposits);
        visit("outflows", self.outflows);
        visit("isClosed", self.isClosed);
    }
};
