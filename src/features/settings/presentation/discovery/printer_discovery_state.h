#pragma once

#include "features/settings/domain/found_printer.h"

#include <QList>

// The printers the scan found so far, replaced whole by each listing.
struct PrinterDiscoveryState {
    QList<FoundPrinter> printers;

    bool operator==(const PrinterDiscoveryState&) const = default;
};
