#pragma once

#include "model/staff/customer.h"

#include <QWidget>

#include <functional>
#include <memory>

class CustomersController;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// Picks the order's customer: the list, its search box, and the ways to
// create or edit a customer. Downloads the list once when built.
class CustomerSelectView : public QWidget {
    Q_OBJECT
public:
    using ControllerFactory = std::function<std::shared_ptr<CustomersController>()>;

    CustomerSelectView(std::shared_ptr<CustomersController> controller, ControllerFactory newController,
                       QWidget* parent = nullptr);
    ~CustomerSelectView() override;

    CustomersController* controller() const { return m_controller.get(); }

Q_SIGNALS:
    // "Agregar" on a customer's card.
    void customerChosen(const Customer& customer);

private:
    void stateChanged();
    void rebuildCards();
    void showInfo(const Customer& customer);
    void openForm(const std::optional<Customer>& customer);

    std::shared_ptr<CustomersController> m_controller;
    ControllerFactory m_newController;
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QList<Customer> m_shown;
    bool m_built = false;
};
