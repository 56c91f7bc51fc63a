/*
 * Computes a shift's closing figures in one pass, converting amounts to cents on entry so that the
 * sums are exact. Sales come first, since the theoretical cash needs the cash sales, and the
 * expected total and the differences need the theoretical cash.
 */
#include "features/printing/layouts/shift_report_figures.h"

#include "core/money/cents.h"
#include "core/money/closing_differences.h"
#include "model/catalog/payment_method.h"



ShiftReportFigures ShiftReportFigures::of(const Shift& shift, double deposits, double outflows)
{
    ShiftReportFigures f;
    f.openingCash = money::toCents(shift.startAmount);
    // A shift without an end amount counts as 0 closing cash.
    f.closingCash = money::toCents(shift.endAmount.value_or(0));
    f.deposits = money::toCents(deposits);
    f.outflows = money::toCents(outflows);

    for (const ShiftPaymentTotal& total : shift.payments) {
        // Each total is kept under its method and also added to either the cash sales or the other
        // sales.
        const MethodAmount sale{total.paymentMethod, money::toCents(total.amount)};
        f.salesByMethod.append(sale);
        (PaymentMethod::isCashName(sale.method) ? f.cashSales : f.otherSales) += sale.cents;
    }
    // The loop above added nothing in this case, so both sums are set here; salesByMethod stays
    // empty.
    if (shift.payments.isEmpty()) {
        f.cashSales = money::toCents(shift.cashAmount);
        f.otherSales = money::toCents(shift.cardAmount);
    }
    f.sales = f.cashSales + f.otherSales;
    // Opening 500, cash sales 1200, deposits 100 and outflows 300 give 1500; other sales of 800
    // raise the expected total to 2300.
    f.theoreticalCash = f.openingCash + f.cashSales + f.deposits - f.outflows;
    f.expectedTotal = f.theoreticalCash + f.otherSales;

    const QList<money::Cents> differences = closing_differences::of(shift.amounts, shift.payments, f.theoreticalCash);
    // Differences are read by the index of the declared amount, so closing_differences must return
    // one for each entry of shift.amounts, in the same order.
    for (qsizetype i = 0; i < shift.amounts.size(); ++i) {
        const MethodAmount declared{shift.amounts[i].paymentMethod, money::toCents(shift.amounts[i].amount)};
        f.declared.append(declared);
        f.declaredTotal += declared.cents;
        f.differences.append({declared.method, differences[i]});
    }
    // Nothing declared: the shift's posted sales stand for what was counted.
    if (shift.amounts.isEmpty())
        f.declaredTotal = money::toCents(shift.cashAmount) + money::toCents(shift.cardAmount);
    return f;
}
