#include "features/printing/layouts/shift_report_figures.h"

#include "core/money/cents.h"
#include "model/catalog/payment_method.h"

#include <QSet>

namespace {

// The expectation of one declared method, taken only the first time the
// method is declared.
std::int64_t expectationOf(const QString& method, const ShiftReportFigures& figures, QSet<QString>& taken)
{
    const bool cash = PaymentMethod::isCashName(method);
    const QString key = cash ? PaymentMethod::cash().name : method;
    if (taken.contains(key))
        return 0;
    taken.insert(key);
    if (cash)
        return figures.theoreticalCash;
    std::int64_t sum = 0;
    for (const MethodAmount& sale : figures.salesByMethod) {
        if (sale.method == method)
            sum += sale.cents;
    }
    return sum;
}

} // namespace

ShiftReportFigures ShiftReportFigures::of(const Shift& shift, double deposits, double outflows)
{
    ShiftReportFigures f;
    f.openingCash = money::toCents(shift.startAmount);
    f.closingCash = money::toCents(shift.endAmount.value_or(0));
    f.deposits = money::toCents(deposits);
    f.outflows = money::toCents(outflows);

    for (const ShiftPaymentTotal& total : shift.payments) {
        const MethodAmount sale{total.paymentMethod, money::toCents(total.amount)};
        f.salesByMethod.append(sale);
        (PaymentMethod::isCashName(sale.method) ? f.cashSales : f.otherSales) += sale.cents;
    }
    if (shift.payments.isEmpty()) {
        f.cashSales = money::toCents(shift.cashAmount);
        f.otherSales = money::toCents(shift.cardAmount);
    }
    f.sales = f.cashSales + f.otherSales;
    f.theoreticalCash = f.openingCash + f.cashSales + f.deposits - f.outflows;
    f.expectedTotal = f.theoreticalCash + f.otherSales;

    QSet<QString> taken;
    for (const ShiftClosingAmount& amount : shift.amounts) {
        const MethodAmount declared{amount.paymentMethod, money::toCents(amount.amount)};
        f.declared.append(declared);
        f.declaredTotal += declared.cents;
        f.differences.append({declared.method, declared.cents - expectationOf(declared.method, f, taken)});
    }
    // Nothing declared: the shift's posted sales stand for what was counted.
    if (shift.amounts.isEmpty())
        f.declaredTotal = money::toCents(shift.cashAmount) + money::toCents(shift.cardAmount);
    return f;
}
