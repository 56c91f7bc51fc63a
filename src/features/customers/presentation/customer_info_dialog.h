#pragma once

#include "model/staff/customer.h"

#include <QDialog>

// A customer's details. Ends accepted by "Editar información"; the back
// button and any other close end it without a value.
class CustomerInfoDialog : public QDialog {
    Q_OBJECT
public:
    CustomerInfoDialog(const Customer& customer, QWidget* parent);

    // Address, city, state and postal code, each separator kept even when a
    // part is empty.
    static QString addressLine(const Customer& customer);
};
