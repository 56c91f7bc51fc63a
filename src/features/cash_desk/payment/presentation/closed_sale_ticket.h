#pragma once

#include "model/tickets/receipt.h"
#include "model/tickets/ticket.h"

// The closed sale as the printed documents take it.
Ticket closedSaleTicket(const Receipt& receipt);
