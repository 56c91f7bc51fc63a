#pragma once

#include "model/cash/payment.h"

#include <QWidget>

#include <functional>

// A charged payment row: its amount and method, and for cash what was
// handed over and the change; "Imprimir" prints its part again.
class PaidPaymentRowView : public QWidget {
    Q_OBJECT
public:
    PaidPaymentRowView(const Payment& row, std::function<void(const Payment&)> onPrint, QWidget* parent = nullptr);
};
