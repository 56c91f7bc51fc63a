#pragma once

#include "contract/value_form.h"

// The forms of a ticket's lines and header as the ticket requests send them.
namespace contract::ticket_forms {

// Which request a line travels in: the creation of an open ticket, lines
// added to one, or a new sale created closed.
enum class LineUse { creation, addition, closedSale };

Field lines(LineUse use);

// The keys of a ticket's header; "customerId" as the use wants it.
ObjectForm header(LineUse use);

// {"amount", "paymentMethod"} per payment row.
Field payments();

} // namespace contract::ticket_forms
