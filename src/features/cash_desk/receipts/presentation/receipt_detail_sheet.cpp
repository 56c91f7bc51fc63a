/*
 * Puts a detail view with a back button into a frameless dialog and closes the dialog when the
 * view asks to go back.
 */
#include "features/cash_desk/receipts/presentation/receipt_detail_sheet.h"

#include "features/cash_desk/receipts/presentation/receipt_detail_view.h"

#include <QVBoxLayout>

ReceiptDetailSheet::ReceiptDetailSheet(const Receipt& receipt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_view(new ReceiptDetailView(receipt, true, this))
{
    setObjectName(QStringLiteral("receiptDetailSheet"));
    // The dialog deletes itself on closing, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &ReceiptDetailView::backRequested, this, &QDialog::accept);
}

void ReceiptDetailSheet::present()
{
    // Without a parent there is no window to cover and the dialog keeps its own size. show()
    // returns at once.
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(window->geometry());
    show();
}
