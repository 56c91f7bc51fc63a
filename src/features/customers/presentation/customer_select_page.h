#pragma once

#include <QWidget>

class CustomerSelectView;

// The page of "/order-customer": the title "Agregar Cliente" with a way back
// (no result) over the customer list; "Agregar" closes it with the Customer.
class CustomerSelectPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomerSelectPage(CustomerSelectView* view, QWidget* parent = nullptr);

    CustomerSelectView* view() const { return m_view; }

private:
    CustomerSelectView* m_view;
};
