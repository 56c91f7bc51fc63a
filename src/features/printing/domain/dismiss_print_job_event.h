#pragma once

#include "features/printing/layouts/print_data/print_data.h"

// Drops one failed job without sending it.
struct DismissPrintJobEvent {
    PrintData job;

    bool operator==(const DismissPrintJobEvent&) const = default;
};
