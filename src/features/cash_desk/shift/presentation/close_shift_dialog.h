#pragma once

#include "core/money/cents.h"
#include "model/cash/shift.h"
#include "model/catalog/payment_method.h"

#include <QDialog>

#include <memory>
#include <optional>

class BackButton;
class CloseShiftController;
class LabeledTextField;
class QCheckBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QPushButton;
class RequestHold;
enum class SendFormStatus;

// The sheet "Cierre de caja": the amounts counted per payment method and
// the cash fund left. Closes accepted once the back office closed the
// shift; its back control closes it without a result (never while the
// close is under way, which holds the sheet still). A refusal shows the
// back office's message.
class CloseShiftDialog : public QDialog {
    Q_OBJECT
public:
    CloseShiftDialog(QWidget* parent, std::shared_ptr<CloseShiftController> controller, Shift shift,
                     QList<PaymentMethod> paymentMethods, qint64 employeeId);

    CloseShiftController* controller() const { return m_controller.get(); }

public Q_SLOTS:
    void reject() override;
    // As tall as the whole column: the sheet scrolls only when the window
    // is lower than that.
    QSize sizeHint() const override;

Q_SIGNALS:
    // After a successful close: the shift as read back (empty when the read
    // back failed), and whether the report is to be printed.
    void shiftClosed(const Shift& closedShift, bool printReport, const QString& notice);

private:
    void render();
    LabeledTextField* addAmountField(const QString& objectName, const QString& label, QWidget* parent);

    std::shared_ptr<CloseShiftController> m_controller;
    Shift m_shift;
    QList<PaymentMethod> m_methods;
    qint64 m_employeeId;
    QList<LabeledTextField*> m_methodFields;
    LabeledTextField* m_finalCash = nullptr;
    QCheckBox* m_printReport = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_submit = nullptr;
    BackButton* m_back = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_refusal = nullptr;
    RequestHold* m_hold = nullptr;
    bool m_done = false;
};
