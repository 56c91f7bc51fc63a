#pragma once

#include "core/printing/printing_events.h"
#include "model/staff/app_prefs.h"
#include "model/tickets/receipt.h"

// The request that prints a closed ticket's receipt again, on the printers
// of the restaurant and terminal chosen for this device.
namespace receipt_reprint {

PrintRequestedEvent request(const Receipt& receipt, const AppPrefs& prefs);

} // namespace receipt_reprint
