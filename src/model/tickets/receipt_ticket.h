#pragma once

#include "model/tickets/receipt.h"
#include "model/tickets/ticket.h"

// The closed ticket of a receipt as the printed documents read a ticket.
Ticket ticketOfReceipt(const Receipt& receipt);
