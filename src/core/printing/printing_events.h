#pragma once

#include "core/printing/print_document_events.h"
#include "model/printing/printer.h"

#include <QList>

#include <variant>

// A document request: the stored printers are read again, then the
// document is printed on those that print it.
struct PrintRequestedEvent {
    PrintDocumentEvent event;

    bool operator==(const PrintRequestedEvent&) const = default;
};

// Opens the cash drawer through the first of these printers that can be
// reached, whatever it prints; nothing is printed.
struct OpenCashDrawerEvent {
    QList<Printer> printers;

    bool operator==(const OpenCashDrawerEvent&) const = default;
};

// Drops every failed job.
struct DismissFailedPrintJobsEvent {
    bool operator==(const DismissFailedPrintJobsEvent&) const = default;
};

// What other screens hand to a printing controller. (Retrying a failed job
// is the failed-print page's own business.)
using PrintingEvent = std::variant<PrintRequestedEvent, OpenCashDrawerEvent, DismissFailedPrintJobsEvent>;
