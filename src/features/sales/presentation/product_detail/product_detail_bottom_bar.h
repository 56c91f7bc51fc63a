#pragma once

#include <QWidget>

class QPushButton;

// The line's amount and the button that finishes it.
class ProductDetailBottomBar : public QWidget {
    Q_OBJECT
public:
    ProductDetailBottomBar(bool isToEdit, bool soldByUnit, QWidget* parent = nullptr);

    void showTotal(qint64 cents);
    // Two decimals, no "$" and no grouping: 100 -> "100.00".
    static QString totalText(qint64 cents);

Q_SIGNALS:
    // A weighed line's amount was tapped.
    void amountChangeRequested();
    void confirmRequested();

private:
    QPushButton* m_total;
};
