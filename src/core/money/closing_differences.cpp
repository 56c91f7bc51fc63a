/*
 * Walks the declared amounts once and subtracts from each what its method should hold, so the
 * result has one entry per declared amount.
 */
#include "core/money/closing_differences.h"

#include "model/catalog/payment_method.h"

#include <QSet>

QList<money::Cents> closing_differences::of(const QList<ShiftClosingAmount>& declared,
                                            const QList<ShiftPaymentTotal>& sales, money::Cents expectedCash)
{
    QList<money::Cents> differences;
    QSet<QString> taken;
    for (const ShiftClosingAmount& entry : declared) {
        const money::Cents amount = money::toCents(entry.amount);
        const bool cash = PaymentMethod::isCashName(entry.paymentMethod);
        // Every cash method is the one drawer.
        const QString method = cash ? PaymentMethod::cash().name : entry.paymentMethod;
        money::Cents expected = 0;
        // A method already taken expects 0. With 10000 cents expected in cash, declared cash
        // amounts of 60.00 and 30.00 give -4000 and 3000, which add up to the true -1000.
        if (!taken.contains(method)) {
            taken.insert(method);
            if (cash) {
                expected = expectedCash;
            } else {
                for (const ShiftPaymentTotal& sale : sales) {
                    if (sale.paymentMethod == entry.paymentMethod)
                        expected += money::toCents(sale.amount);
                }
            }
        }
        differences.append(amount - expected);
    }
    return differences;
}
