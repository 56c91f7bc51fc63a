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

    // As the summary and the order lines show amounts: one decimal ($150.5,
    // $150.0), and the cents when there are any ($493.45).
    static QString shortAmount(double amount);

private:
    QLabel* m_total;
    QLabel* m_caption;
    QWidget* m_changeBox;
    QLabel* m_change;
};
