#pragma once

#include "model/tickets/receipt.h"

#include <QPushButton>

class QLabel;

// One receipt of the list: its total, its closing hour and its folio.
class ReceiptTile : public QPushButton {
    Q_OBJECT
public:
    explicit ReceiptTile(const Receipt& receipt, QWidget* parent = nullptr);

    const Receipt& receipt() const { return m_receipt; }

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(const Receipt& receipt);

private:
    void paintIcon();

    Receipt m_receipt;
    QLabel* m_icon = nullptr;
    bool m_selected = false;
};
