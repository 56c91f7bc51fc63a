#pragma once

#include "features/cash_desk/payment/presentation/payment_page_hooks.h"
#include "model/tickets/bill_info.h"

struct KitchenOrderDue;
struct Payment;
struct PaymentState;

// What a sale on the payment page tells the printers and the kitchen
// screens: the slip of a charged row, the receipt, the closed sale, and the
// lines a failed close left on the ticket.
class SaleAnnouncer {
public:
    explicit SaleAnnouncer(PaymentPageHooks hooks) : m_hooks(std::move(hooks)) {}

    void subBill(const Payment& row, const BillInfo& bill, bool manual) const;
    void receipt(const PaymentState& state, const BillInfo& bill) const;
    void closedSale(const PaymentState& state, const BillInfo& bill) const;
    void kitchenOrder(const KitchenOrderDue& due) const;

private:
    AppPrefs prefs() const;
    QString employeeName() const;

    PaymentPageHooks m_hooks;
};
