#pragma once

#include "model/staff/customer.h"

#include <QFrame>

// One customer of the list: icon, name, e-mail and "Agregar".
class CustomerCard : public QFrame {
    Q_OBJECT
public:
    explicit CustomerCard(const Customer& customer, QWidget* parent = nullptr);

Q_SIGNALS:
    void chosen(); // "Agregar"
    void clicked(); // anywhere else

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
