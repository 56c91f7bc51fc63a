/*
 * Adds up item totals already rounded to cents; no items gives 0.
 */
#include "features/tickets/split/domain/split_ticket_draft.h"

money::Cents SplitTicketDraft::totalCents() const
{
    money::Cents total = 0;
    for (const SplitTicketItem& item : items)
        total += item.totalCents();
    return total;
}
