#pragma once

#include "model/staff/customer.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class CustomersController;
class LabeledTextField;
class QPushButton;
class QProgressBar;
class RequestHold;
enum class SendFormStatus;

// Creates a customer, or edits the one given, with a controller of its own.
// Closes accepted after a successful save; any other close has no result,
// and none is possible while the save is under way, which holds the form
// still.
class CustomerFormDialog : public QDialog {
    Q_OBJECT
public:
    CustomerFormDialog(QWidget* parent, std::shared_ptr<CustomersController> controller,
                       std::optional<Customer> customer);
    ~CustomerFormDialog() override;

    CustomersController* controller() const { return m_controller.get(); }

public Q_SLOTS:
    void reject() override;
    void done(int result) override;

Q_SIGNALS:
    // Closed after sending something: the back office's list may have changed,
    // even when the answer was a failure (a lost answer).
    void closedAfterSending();

private:
    void stateChanged();
    void render();
    LabeledTextField* addField(const QString& objectName, const QString& label, const QString& value,
                               void (CustomersController::*onChanged)(const QString&));

    std::shared_ptr<CustomersController> m_controller;
    std::optional<Customer> m_customer;
    std::vector<LabeledTextField*> m_fields;
    LabeledTextField* m_name = nullptr;
    LabeledTextField* m_email = nullptr;
    LabeledTextField* m_phone = nullptr;
    LabeledTextField* m_postalCode = nullptr;
    QPushButton* m_save = nullptr;
    QProgressBar* m_progress = nullptr;
    RequestHold* m_hold = nullptr;
    bool m_sent = false;
    std::optional<SendFormStatus> m_lastFormStatus;
};
