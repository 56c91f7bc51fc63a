/*
 * Adds up a shift's payments, cash flows and declared amounts in whole cents, then sets what was
 * declared against what should be there. The overload that takes cash flows reduces them to two
 * totals and hands over to the other, which does the work.
 */
#include "features/cash_desk/shift/domain/cash_closing_figures.h"

#include "core/money/closing_differences.h"
#include "model/catalog/payment_method.h"

using money::Cents;
using money::toCents;

Cents CashClosingFigures::flowTotal(const QList<CashFlow>& cashFlows, CashFlowType type)
{
    Cents total = 0;
    for (const CashFlow& flow : cashFlows) {
        // Each amount becomes cents before it is added, so no floating-point error builds up over
        // a long list.
        if (flow.type == type && !flow.disabled)
            total += toCents(flow.amount);
    }
    return total;
}

CashClosingFigures CashClosingFigures::of(const Shift& shift, Cents deposits, Cents outflows)
{
    CashClosingFigures f;
    f.startAmount = toCents(shift.startAmount);
    f.deposits = deposits;
    f.outflows = outflows;
    // Every cash entry counts once, however many the back office sends.
    for (const ShiftPaymentTotal& payment : shift.payments) {
        const Cents amount = toCents(payment.amount);
        f.grossSales += amount;
        (PaymentMethod::isCashName(payment.paymentMethod) ? f.cashSales : f.nonCashSales) += amount;
    }
    // Start 100.00, cash sales 250.00, deposits 50.00 and outflows 30.00 give 370.00. With 80.00
    // of other sales and 440.00 declared, totalDifference is 440 - (370 + 80) = -10.00, a
    // shortage.
    f.expectedCash = f.startAmount + f.cashSales + deposits - outflows;

    Cents declared = 0;
    for (const ShiftClosingAmount& entry : shift.amounts)
        declared += toCents(entry.amount);
    f.differences = closing_differences::of(shift.amounts, shift.payments, f.expectedCash);
    // What should be there: the drawer's cash once, and every other sale.
    f.totalDifference = declared - (f.expectedCash + f.nonCashSales);
    return f;
}

CashClosingFigures CashClosingFigures::of(const Shift& shift, const QList<CashFlow>& cashFlows)
{
    return of(shift, flowTotal(cashFlows, CashFlowType::deposit), flowTotal(cashFlows, CashFlowType::outflow));
}
