#pragma once

#include "model/enums/cash_flow_type.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// Money put into or taken out of the drawer during a shift.
struct CashFlow {
    qint64 id = 0;
    qint64 shiftId = 0;
    double amount = 0;
    CashFlowType type = CashFlowType::none;
    QString comments;
    std::optional<QDateTime> createdAt; // absent only in a shift's stored form
    bool disabled = false; // cancelled

    static CashFlow blank() { return {}; }

    // The same cash flow, cancelled.
    CashFlow disabledCopy() const;

    // An element of the cash-flow list, or the answer of a cash-flow request.
    static CashFlow fromJson(const QJsonObject& json);
    // A cash flow inside a shift: shift date pattern, shiftId required,
    // "type" may be missing.
    static CashFlow fromShiftJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // The creation time compares by instant and by whether it is in UTC.
    bool operator==(const CashFlow& other) const;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("shiftId", self.shiftId);
        visit("amount", self.amount);
        visit("type", self.type);
        visit("comments", self.comments);
        visit("createdAt", self.createdAt);
        visit("disabled", self.disabled);
    }
};
