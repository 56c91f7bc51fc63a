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
enum class SendFormStatus;

// Creates a customer, or edits the one given, with a controller of its own.
// Closes accepted after a successful save; any other close has no result,
// and none is possible while the save is under way.
class CustomerFormDialog : public QDialog {
    Q_OBJECT
public:
    CustomerFormDialog(QWidget* parent, std::shared_ptr<CustomersController> controller,
                       std::optional<Customer> customer);
    ~CustomerFormDialog() override;

    CustomersController* controller() const { return m_controller.get(); }

public Q_SLOTS:
    void reject() override;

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
    std::optional<SendFormStatus> m_lastFormStatus;
};
