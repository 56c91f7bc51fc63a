#pragma once

#include "core/forms/simple_text_input.h"
#include "features/tickets/split/domain/split_ticket_draft.h"
#include "model/enums/status_enums.h"

#include <QList>
#include <QString>

// The split editor: its drafts, the ticked items, the edit of one draft's
// name and comments, and the save.
struct SplitTicketState {
    static constexpr int kTextMinLength = 3;

    QList<SplitTicketDraft> tickets;
    QList<SplitTicketItem> selectedItems; // in the order they were ticked
    BlocDataStatus saveStatus = BlocDataStatus::initial;
    SendFormStatus editStatus = SendFormStatus::invalid;
    SimpleTextInput nameInput{QString(), true, kTextMinLength, false};
    SimpleTextInput commentsInput{QString(), true, kTextMinLength, false};
    bool isValid = false;
    QString message; // the last failed save's
    // Drafts whose ticket the back office has already made (by an earlier,
    // partly failed save): never sent again, and no longer changed.
    QList<int> createdTickets;
    // The order held lines not yet saved to the ticket: nothing is split.
    bool hasUnsentLines = false;
    // The back office's ticket changed (or may have) since the sale screen
    // read it: leaving, the sale screen reads it again.
    bool backOfficeChanged = false;

    bool isCreated(int draftNumber) const { return createdTickets.contains(draftNumber); }

    bool operator==(const SplitTicketState&) const = default;
};
