#pragma once

#include "core/money/cents.h"
#include "model/cash/cash_flow.h"
#include "model/cash/shift.h"

#include <QList>

// The money of a shift's cash closing, each sum taken once, in cents.
// Cash is told by the program's one rule (PaymentMethod::isCashName).
struct CashClosingFigures {
    money::Cents startAmount = 0;
    money::Cents cashSales = 0;    // every cash entry of the sales
    money::Cents nonCashSales = 0; // every other entry
    money::Cents deposits = 0;
    money::Cents outflows = 0;
    money::Cents expectedCash = 0; // may be below 0
    money::Cents grossSales = 0;
    QList<money::Cents> differences; // one per declared amount, in order
    money::Cents totalDifference = 0;

    // The enabled cash flows of the type.
    static money::Cents flowTotal(const QList<CashFlow>& cashFlows, CashFlowType type);
    static CashClosingFigures of(const Shift& shift, money::Cents deposits, money::Cents outflows);
    // Deposits and outflows taken from the cash flows given.
    static CashClosingFigures of(const Shift& shift, const QList<CashFlow>& cashFlows);

    bool operator==(const CashClosingFigures&) const = default;
};
