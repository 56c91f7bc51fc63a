/*
 * Prints one payment in up to three rows: the amount owed when the caller asks for it, the method
 * with its figure, and the change.
 */
#include "features/printing/layouts/payment_block.h"

#include "core/money/cents.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/print_styles.h"
#include "model/catalog/payment_method.h"
#include "platform/escpos/escpos_document.h"

void formatPayment(const Payment& payment, bool showAmountOwed, EscPosDocument& document)
{
    // Comparing and subtracting whole cents avoids floating-point residue: 150.00 owed and 200.00
    // received leave 5000 cents, printed as $50.00.
    const std::int64_t amount = money::toCents(payment.amount);
    const std::int64_t received = money::toCents(payment.cashReceived);
    document.blankLines(1);
    if (showAmountOwed) {
        document.row({{8, QStringLiteral("Importe adeudado"), PrintStyles::bold},
                      {4, PrintFormats::amount(amount), PrintStyles::boldRight}});
    }
    // A received figure of zero means there is nothing handed over to show, so the payment's
    // amount is printed instead.
    document.row({{6, payment.paymentMethod, PrintStyles::plain},
                  {6, PrintFormats::amount(received != 0 ? received : amount), PrintStyles::right}});
    // Change needs a cash method and more received than owed; an exact payment prints no change
    // row.
    if (PaymentMethod::isCashName(payment.paymentMethod) && received > amount) {
        document.row({{6, QStringLiteral("Cambio"), PrintStyles::plain},
                      {6, PrintFormats::amount(received - amount), PrintStyles::right}});
    }
}
