#pragma once

#include "model/tickets/receipt.h"

#include <QDialog>

class ReceiptDetailView;

// The detail of a receipt over the whole height of a narrow window; only its
// back button closes it (not a tap outside). Deleted once closed.
class ReceiptDetailSheet : public QDialog {
    Q_OBJECT
public:
    ReceiptDetailSheet(const Receipt& receipt, QWidget* parent);

    ReceiptDetailView* view() const { return m_view; }

    // Opens the sheet over the context's window.
    void present();

private:
    ReceiptDetailView* m_view;
};
