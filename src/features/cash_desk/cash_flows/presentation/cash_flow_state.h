#pragma once

#include "core/forms/simple_number_input.h"
#include "core/forms/simple_text_input.h"
#include "model/cash/cash_flow.h"
#include "model/enums/status_enums.h"

#include <QList>
#include <QString>

#include <optional>

// The cash-flow page: the creation form, the stored list and the running
// cancellations.
struct CashFlowState {
    SendFormStatus formStatus = SendFormStatus::invalid;
    SimpleNumberInput amount = SimpleNumberInput::amount(QString(), true, 1, 0);
    SimpleTextInput comments{QString(), true, 1, false};
    BlocDataStatus listStatus = BlocDataStatus::initial;
    QList<CashFlow> cashFlows;
    QString message;
    CashFlow lastCashFlow; // the one just created or deleted
    BlocDataStatus deleteStatus = BlocDataStatus::initial; // the last cancellation to end
    QList<qint64> deletingIds; // the cancellations under way, which may overlap
    // Counts the cancellations the back office confirmed: each one, even when
    // they overlap, is told (and printed) on its own.
    int cancellationsConfirmed = 0;
    // Why the typed amount or comments were refused; none while accepted.
    std::optional<QString> amountError;
    std::optional<QString> commentsError;

    bool isDeleting(qint64 id) const { return deletingIds.contains(id); }

    bool operator==(const CashFlowState&) const = default;
};
