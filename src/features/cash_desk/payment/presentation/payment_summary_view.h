#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;
struct PaymentState;

// The bill at a glance: its total, whether it is paid, the change, and
// optionally "Ver productos".
class PaymentSummaryView : public QWidget {
    Q_OBJECT
public:
    PaymentSummaryView(const QString& objectName, std::function<void()> onShowProducts, QWidget* parent = nullptr);

    void render(const PaymentState& state);

    // One decimal, as the summary and the order lines show amounts: $150.5.
    static QString oneDecimal(double amount);

private:
    QLabel* m_total;
    QLabel* m_caption;
    QWidget* m_changeBox;
    QLabel* m_change;
};
