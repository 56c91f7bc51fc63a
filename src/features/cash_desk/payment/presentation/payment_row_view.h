#pragma once

#include "model/cash/payment.h"
#include "model/catalog/payment_method.h"
#include "ui/widgets/request_hold.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class LabeledTextField;
class PaymentController;
class PaymentInputController;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
template <typename T>
class DropdownField;

// What the page does with a row: charge it (close the sale, or print the
// part of a split bill) and, on split bills, print its part again.
struct PaymentRowActions {
    std::function<void(const Payment&)> onCharge;
    std::function<void(const Payment&)> onPrint;
    // The page's hold: up while this row's charge runs; it also guards the
    // row's own controls that re-price or remove rows.
    QPointer<RequestHold> hold;
};

// An unpaid payment row: its amount, method, cash handed over with
// suggested amounts, and "Cobrar". Each row has its own form controller.
class PaymentRowView : public QWidget {
    Q_OBJECT
public:
    PaymentRowView(PaymentController& bill, const Payment& row, bool isSingle, const QList<PaymentMethod>& methods,
                   PaymentRowActions actions, QWidget* parent = nullptr);
    ~PaymentRowView() override;

    const Payment& payment() const { return m_row; }
    // The same row with another method (the form chose it).
    void setPayment(const Payment& row) { m_row = row; }
    PaymentInputController& input() const { return *m_input; }

private:
    void render();
    void reactToInput();
    void charge();
    void chargeWithCash(double cash);
    void chooseMethod(const PaymentMethod& method);
    void editAmount();
    double cashToCharge() const;
    QWidget* buildQuickAmounts();

    QPointer<PaymentController> m_bill;
    Payment m_row;
    bool m_isSingle;
    QList<PaymentMethod> m_methods;
    PaymentRowActions m_actions;
    PaymentInputController* m_input;
    bool m_reported = false;
    RequestHold::Token m_chargeHold;

    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    DropdownField<PaymentMethod>* m_methodList = nullptr;
    LabeledTextField* m_cash = nullptr;
    QPushButton* m_charge = nullptr;
    QProgressBar* m_charging = nullptr;
    QWidget* m_quickAmounts = nullptr;
    QWidget* m_methodButtons = nullptr;
    QLabel* m_noMethods = nullptr;
};
