#pragma once

#include "features/sales/presentation/order/current_order_state.h"
#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Turns the outcome of a save or a cancellation of the order's ticket into
// messages, the kitchen and printer announcements, a fresh order and a
// reload of the open tickets. Runs for every state the order publishes.
class OrderOutcomeListener : public QObject {
    Q_OBJECT
public:
    OrderOutcomeListener(QWidget* view, const SaleScreenContext& context);

    static inline const QString kSavedMessage = QStringLiteral("Ticket guardado con éxito");
    static inline const QString kCancelledMessage = QStringLiteral("Ticket cancelado con éxito");

    // The announcement of a saved ticket, built from the state that
    // reported the save.
    static SavedTicketOutcome savedOutcome(const CurrentOrderState& state, const QString& employeeName,
                                           const AppPrefs& prefs);
    // The announcement of a cancelled ticket: only the lines it had sent.
    static CancelledLinesOutcome cancelledOutcome(const CurrentOrderState& state, const QString& employeeName,
                                                  const AppPrefs& prefs);

private:
    void handle();
    void ticketSaved(const CurrentOrderState& state);
    void ticketCancelled(const CurrentOrderState& state);
    // A fresh order, then the open tickets read again.
    void startOver();

    QPointer<QWidget> m_view;
    const SaleScreenContext& m_context;
};
