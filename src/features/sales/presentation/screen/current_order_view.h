#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QWidget>

class CustomerButton;
class OrderFooterView;
class RequestHold;

// The order bar at the top of the sale screen: the drawer button, the
// order header, the customer button and the order menu, with "Guardar" and
// "Cobrar" where the window leaves room for them.
class CurrentOrderView : public QWidget {
    Q_OBJECT
public:
    CurrentOrderView(const SaleScreenContext& context, QWidget* parent = nullptr);

    // Re-reads the order and the window's size.
    void render();

Q_SIGNALS:
    void drawerRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const SaleScreenContext& m_context;
    OrderFooterView* m_barFooter;
    CustomerButton* m_customer;
    OrderFooterView* m_belowFooter;
    RequestHold* m_hold;
};
