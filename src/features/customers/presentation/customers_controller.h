#pragma once

#include "core/state/controller.h"
#include "features/customers/domain/usecases/create_customer.h"
#include "features/customers/domain/usecases/get_customers.h"
#include "features/customers/domain/usecases/search_customers.h"
#include "features/customers/domain/usecases/update_customer.h"
#include "features/customers/presentation/customers_state.h"

#include <QCoro/QCoroTask>

#include <functional>

// The customers of the select page and the customer form. The registry
// builds a new one for the page and for every form.
class CustomersController : public Controller<CustomersState> {
    Q_OBJECT
public:
    // Draws the proposed code of a new customer: an integer from 0 to 999.
    using CodeDraw = std::function<int()>;

    CustomersController(GetCustomers getCustomers, SearchCustomers searchCustomers, CreateCustomer createCustomer,
                        UpdateCustomer updateCustomer, CodeDraw drawCode = {}, QObject* parent = nullptr);

    // The list: both start from a fresh state.
    QCoro::Task<void> loadCustomers();
    QCoro::Task<void> search(QString text);

    // The form.
    void prefillCode();
    void prefillForEdit(const Customer& customer);
    void nameChanged(const QString& text);
    void codeChanged(const QString& text);
    void emailChanged(const QString& text);
    void phoneChanged(const QString& text);
    void addressChanged(const QString& text);
    void cityChanged(const QString& text);
    void stateFieldChanged(const QString& text); // the "state" field; stateChanged is the signal
    void postalCodeChanged(const QString& text);
    void commentsChanged(const QString& text);
    void submitForm();
    QCoro::Task<void> createCustomer();
    QCoro::Task<void> updateCustomer(qint64 id);

    // What the form would send.
    CustomerTexts texts() const;
    // Whether the form may be sent: a name and a phone, and a well-formed
    // e-mail and postal code when they are given.
    static bool formIsValid(const CustomersState& state);

private:
    void fieldChanged(const std::function<void(CustomersState&)>& apply);
    QCoro::Task<void> list(QCoro::Task<Result<QList<Customer>>> loading);
    QCoro::Task<void> send(QCoro::Task<Result<Unit>> sending);

    GetCustomers m_getCustomers;
    SearchCustomers m_searchCustomers;
    CreateCustomer m_createCustomer;
    UpdateCustomer m_updateCustomer;
    CodeDraw m_drawCode;
};
