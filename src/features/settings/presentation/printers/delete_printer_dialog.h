#pragma once

#include "ui/widgets/dialog_frame.h"

#include <memory>

class PrinterFormController;
class QLabel;
class QProgressBar;
class QPushButton;

// Asks before deleting a printer. Closes accepted once the delete
// succeeded; a failed delete leaves it open, saying why, to try again or
// cancel.
class DeletePrinterDialog : public DialogFrame {
    Q_OBJECT
public:
    DeletePrinterDialog(QWidget* parent, qint64 printerId, qint64 tpvId,
                        std::shared_ptr<PrinterFormController> controller);
    ~DeletePrinterDialog() override;

private:
    void stateChanged();

    qint64 m_printerId;
    qint64 m_tpvId;
    std::shared_ptr<PrinterFormController> m_controller;
    QPushButton* m_cancel;
    QPushButton* m_accept;
    QProgressBar* m_deleting;
    QLabel* m_failure;
};
