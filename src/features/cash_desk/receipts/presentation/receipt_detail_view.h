#pragma once

#include "model/tickets/receipt.h"

#include <QWidget>

class QVBoxLayout;

// One receipt in full: its folio with a menu ("Reembolsar", "Imprimir"),
// employee and terminal, customer, delivery method, lines with their
// options, payments and total.
class ReceiptDetailView : public QWidget {
    Q_OBJECT
public:
    // withBack: the view sits in the sheet of a narrow window, which its
    // back button closes.
    ReceiptDetailView(const Receipt& receipt, bool withBack, QWidget* parent = nullptr);

    const Receipt& receipt() const { return m_receipt; }

Q_SIGNALS:
    void backRequested();
    void printRequested(const Receipt& receipt);

private:
    QWidget* header(bool withBack);
    void addLine(QVBoxLayout* rows, const TicketItem& line);

    Receipt m_receipt;
};
