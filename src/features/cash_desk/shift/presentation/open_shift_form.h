#pragma once

#include "features/cash_desk/shift/presentation/shift_state.h"

#include <QWidget>

class LabeledTextField;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class AcceptGate;
class RequestHold;

// The card that opens a shift with the counted opening cash. Its field
// always shows the amount the open would send.
class OpenShiftForm : public QWidget {
    Q_OBJECT
public:
    explicit OpenShiftForm(QWidget* parent = nullptr);

    void render(const ShiftState& state);

Q_SIGNALS:
    void amountChanged(const QString& text);
    void submitted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_card = nullptr;
    QVBoxLayout* m_fieldSlot = nullptr;
    LabeledTextField* m_field = nullptr;
    QPushButton* m_submit = nullptr;
    QProgressBar* m_progress = nullptr;
    RequestHold* m_hold = nullptr;
    AcceptGate* m_gate = nullptr;
};
