#pragma once

#include "core/printing/printing_events.h"
#include "model/staff/app_prefs.h"

#include <functional>

// What the receipts screen needs from the application-wide controllers.
struct ReceiptsScreenHooks {
    // The restaurant and terminal chosen for this device.
    std::function<AppPrefs()> prefs;
    // Hands an event to the application-wide printing controller.
    std::function<void(const PrintingEvent&)> print;
};
