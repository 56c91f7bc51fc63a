/*
 * Asks for confirmation before a printer is deleted and follows the delete until it ends.
 * "Aceptar" calls the form controller, whose state changes come back through stateChanged() to
 * switch the buttons, the progress bar and the failure text. Success accepts the dialog, while a
 * failure leaves it open with both buttons usable, so the delete can be tried again.
 */
#include "features/settings/presentation/printers/delete_printer_dialog.h"

#include "features/settings/presentation/printers/printer_form_controller.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DeletePrinterDialog::DeletePrinterDialog(QWidget* parent, qint64 printerId, qint64 tpvId,
                                         std::shared_ptr<PrinterFormController> controller)
    : DialogFrame(parent, QStringLiteral("deletePrinterDialog"),
                  QStringLiteral("¿Estás seguro de eliminar esta impresora?")),
      m_printerId(printerId), m_tpvId(tpvId), m_controller(std::move(controller))
{
    m_cancel = addAction(QStringLiteral("Cancelar"), QStringLiteral("deletePrinterDialogCancel"), "error");
    m_accept = addAction(QStringLiteral("Aceptar"), QStringLiteral("deletePrinterDialogAccept"));
    m_deleting = new QProgressBar(this);
    m_deleting->setObjectName(QStringLiteral("deletePrinterDialogProgress"));
    m_deleting->setRange(0, 0);
    m_deleting->setTextVisible(false);
    m_deleting->setMaximumWidth(80);
    // Stays hidden until the state says a delete is being submitted.
    m_deleting->hide();
    content()->addWidget(m_deleting, 0, Qt::AlignRight);
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("deletePrinterDialogFailure"));
    m_failure->setProperty("posRole", QStringLiteral("fieldError"));
    m_failure->setWordWrap(true);
    // Plain text shows a message as written, even when it holds markup characters.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->hide();
    content()->addWidget(m_failure);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, [this] { m_controller->deletePrinter(m_printerId, m_tpvId); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &DeletePrinterDialog::stateChanged);
}

DeletePrinterDialog::~DeletePrinterDialog()
{
    // The dialog closes its controller however it ends, so each dialog needs a controller of its
    // own.
    m_controller->close();
}

void DeletePrinterDialog::stateChanged()
{
    const SendFormStatus status = m_controller->state().formStatus;
    const bool deleting = status == SendFormStatus::submitting;
    // While the delete runs, "Cancelar" stays in view but disabled, and "Aceptar" is hidden, so a
    // second delete cannot be started from it.
    m_cancel->setEnabled(!deleting);
    m_accept->setVisible(!deleting);
    m_deleting->setVisible(deleting);
    const QString& message = m_controller->state().message;
    const bool failed = status == SendFormStatus::failure;
    // The text is set at every change, with a general sentence when the controller gave no
    // message, but it is shown only after a failure.
    m_failure->setText(message.isEmpty() ? QStringLiteral("No se pudo eliminar la impresora.") : message);
    m_failure->setVisible(failed);
    if (status == SendFormStatus::success)
        accept();
}
