#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QDialog>

#include <memory>

class LabeledTextField;
class OpenShiftController;
class QProgressBar;
class QPushButton;
class QToolButton;
class AcceptGate;
class RequestHold;

// "Abrir turno": the opening cash of a new shift. Closes accepted once the
// shift is open; a refusal closes it without a result and shows the
// refusal's text on the screen below. Cannot be closed while opening.
class OpenShiftDialog : public QDialog {
    Q_OBJECT
public:
    OpenShiftDialog(QWidget* parent, std::shared_ptr<OpenShiftController> controller,
                    const SaleScreenContext& context);
    ~OpenShiftDialog() override;

    OpenShiftController* controller() const { return m_controller.get(); }

public Q_SLOTS:
    void reject() override;

private:
    void stateChanged();
    void render();

    std::shared_ptr<OpenShiftController> m_controller;
    const SaleScreenContext& m_context;
    QToolButton* m_back;
    LabeledTextField* m_amount;
    QPushButton* m_open;
    QProgressBar* m_progress;
    RequestHold* m_hold;
    AcceptGate* m_gate = nullptr;
};
