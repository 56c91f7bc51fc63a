#pragma once

#include "core/kitchen/undelivered_kitchen_message.h"
#include "model/staff/restaurant.h"

#include <QString>

#include <functional>
#include <optional>

// One row of the failed-print page: something that did not reach its
// device and can be sent again.
struct FailedPrintItem {
    // Bold title of the row: a print job's document and ticket ("Comanda ·
    // Mesa 7"), or a kitchen message's screen.
    QString title;
    // The printer a print job is for; empty for a kitchen message.
    QString printer;
    // Why a print job failed (its last attempt); empty when not known.
    QString error;
    // The printer took some of a print job's bytes: a retry may print it
    // a second time.
    bool mayHavePrinted = false;
    // Set for a kitchen-screen message that was not delivered; none for a
    // print job.
    std::optional<UndeliveredKitchenMessage> kitchenMessage;
    // Sends it again; a receipt is printed for the given restaurant.
    std::function<void(const Restaurant&)> retry;
    // Drops it without sending it.
    std::function<void()> dismiss;
};
