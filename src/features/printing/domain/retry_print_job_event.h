#pragma once

#include "features/printing/layouts/print_data/print_data.h"
#include "model/staff/restaurant.h"

// Sends a failed job again; a receipt takes the restaurant given here, not
// that of its first attempt.
struct RetryPrintJobEvent {
    PrintData job;
    Restaurant restaurant;

    bool operator==(const RetryPrintJobEvent&) const = default;
};
