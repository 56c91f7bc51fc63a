/*
 * Turns what happens on a payment page into print requests and kitchen sends. The announcing
 * methods build their event from the arguments plus the preferences and employee name, which
 * prefs() and employeeName() read from the hooks at the time of the call. Printing and kitchen are
 * independent: a hook that is not set is skipped and the other still gets its part. No result
 * comes back to the caller.
 */
#include "features/cash_desk/payment/presentation/sale_announcer.h"

#include "core/clock/clock.h"
#include "core/printing/print_document_events.h"
#include "features/cash_desk/payment/domain/kitchen_order_due.h"
#include "features/cash_desk/payment/presentation/closed_sale_ticket.h"
#include "features/cash_desk/payment/presentation/payment_state.h"

#include <QLocale>

AppPrefs SaleAnnouncer::prefs() const
{
    // Without the hook the events carry default preferences, so callers need no check of their
    // own.
    return m_hooks.prefs ? m_hooks.prefs() : AppPrefs{};
}

QString SaleAnnouncer::employeeName() const
{
    return m_hooks.employee ? m_hooks.employee().name : QString();
}

void SaleAnnouncer::subBill(const Payment& row, const BillInfo& bill, bool manual) const
{
    if (!m_hooks.printing)
        return;
    const AppPrefs p = prefs();
    m_hooks.printing->add(
        PrintRequestedEvent{PrintSubBillEvent{row, bill, employeeName(), p.tpv.name, p.restaurant, manual}});
}

void SaleAnnouncer::receipt(const PaymentState& s, const BillInfo& bill) const
{
    // Checked before the ticket is built, since a receipt goes to the printers alone.
    if (!m_hooks.printing)
        return;
    const AppPrefs p = prefs();
    m_hooks.printing->add(PrintRequestedEvent{PrintReceiptEvent{closedSaleTicket(s.closedSale), bill, employeeName(),
                                                                p.tpv.name, s.payments, p.restaurant,
                                                                TicketType::sale}});
}

void SaleAnnouncer::closedSale(const PaymentState& s, const BillInfo& bill) const
{
    const AppPrefs p = prefs();
    const QString employee = employeeName();
    QString name = bill.name.value_or(QString());
    // A bill with no name, or an empty one, is named by the local time: at 15:05 it becomes
    // "Ticket - 03:05 PM". The fixed US locale keeps AM/PM whatever the terminal's language. Only
    // the kitchen gets this name; the print event carries the bill as given.
    if (name.isEmpty()) {
        const QDateTime now = Clock::current().now().toLocalTime();
        name = QStringLiteral("Ticket - ")
               + QLocale(QLocale::English, QLocale::UnitedStates).toString(now.time(), QStringLiteral("hh:mm AP"));
    }
    // Each line carries the id of the closed ticket's line in its place;
    // lines the ticket does not hold keep their own.
    QList<OrderItem> lines;
    // Lines are matched by position alone: with three bill lines and two ticket lines, the first
    // two take the ticket's ids and the third keeps its own. The bill itself stays unchanged.
    for (qsizetype i = 0; i < bill.items.size(); ++i) {
        OrderItem line = bill.items.at(i);
        if (i < s.closedSale.items.size())
            line.id = s.closedSale.items.at(i).id;
        lines.append(line);
    }
    if (m_hooks.kitchen) {
        // The task is not awaited, so the print request below goes out without waiting for the
        // screens.
        QCoro::Task<void> sending = m_hooks.kitchen->sendOrderToKitchenDevices(
            employee, bill.comment.value_or(QString()), s.ticketId, lines, name);
    }
    if (m_hooks.printing) {
        m_hooks.printing->add(PrintRequestedEvent{
            PrintSaleEvent{closedSaleTicket(s.closedSale), bill, employee, p.tpv.name, s.payments, p.restaurant}});
    }
}

// Told as the save of a ticket tells them: the kitchen screens, and the
// kitchen documents of the order printers.
void SaleAnnouncer::kitchenOrder(const KitchenOrderDue& due) const
{
    const UnclosedSale& sale = due.sale;
    const QString employee = employeeName();
    if (m_hooks.kitchen) {
        QCoro::Task<void> sending =
            m_hooks.kitchen->sendOrderToKitchenDevices(employee, sale.comment, sale.ticketId, due.lines, sale.name);
    }
    if (m_hooks.printing) {
        const AppPrefs p = prefs();
        Ticket ticket;
        ticket.id = sale.ticketId;
        ticket.folio3 = sale.orderNumber;
        ticket.name = sale.name;
        ticket.comments = sale.comment;
        ticket.deliveryMethod = sale.deliveryMethod;
        ticket.orderType = sale.deliveryMethod;
        ticket.employee.id = sale.employeeId;
        ticket.employee.name = employee;
        // The bill is that of the whole sale, but its lines are replaced by the due ones, so the
        // document lists the same lines as the kitchen screens.
        BillInfo bill = sale.order();
        bill.items = due.lines;
        m_hooks.printing->add(PrintRequestedEvent{
            PrintBillEvent{ticket, bill, employee, p.tpv.name, p.restaurant, TicketUpdatedAfter::saveChanges}});
    }
}
