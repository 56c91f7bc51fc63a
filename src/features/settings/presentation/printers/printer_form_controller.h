#pragma once

#include "core/printing/test_receipt_printer.h"
#include "core/state/controller.h"
#include "features/settings/domain/usecases/create_printer.h"
#include "features/settings/domain/usecases/delete_printer.h"
#include "features/settings/domain/usecases/update_printer.h"
#include "features/settings/presentation/printers/printer_form_state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// The add and edit form of a printer, its test print, and the delete of the
// printers screen. The registry builds a new one for every form and every
// delete confirmation.
class PrinterFormController : public Controller<PrinterFormState> {
    Q_OBJECT
public:
    static inline const QString kTestFailed =
        QStringLiteral("No se pudo conectar a la impresora, vuelva a intentarlo");
    static inline const QString kQueueMissing = QStringLiteral("Seleccione una impresora");
    static inline const QString kNetworkPrefix = QStringLiteral("wireless-");

    PrinterFormController(CreatePrinter createPrinter, UpdatePrinter updatePrinter, DeletePrinter deletePrinter,
                          std::shared_ptr<TestReceiptPrinter> testReceipts, QObject* parent = nullptr);

    void loadPrinter(const Printer& printer);
    void setName(const QString& text);
    void setInterface(PrinterInterface connectionType);
    void setConnectionData(const PrinterConnectionData& data);
    // The network printer's address as typed, named after the printer.
    void setIpAddress(const QString& text);
    void setPaperSize(PrinterPaperSize size);
    void setCutMode(PaperCutMode mode);
    void setDrawerPin(CashDrawerPin pin);
    void toggleGraphics();
    void toggleOrders();
    void toggleAutomaticReceipts();
    // Switching receipts off switches the automatic receipt off too.
    void toggleReceipts();
    void togglePrintingGroup(const PrintingGroup& group);

    // Checks every field (new and existing printers alike); formStatus
    // becomes validate only when all of them hold.
    void submitForm();
    QCoro::Task<void> createPrinter(qint64 tpvId);
    QCoro::Task<void> updatePrinter(qint64 tpvId);
    QCoro::Task<void> deletePrinter(qint64 id, qint64 tpvId);
    QCoro::Task<void> testPrint();

    // The queue missing message, once a save was tried without one.
    std::optional<QString> queueError() const;
    bool isValid() const;
    // The printer the form describes, as it would be stored.
    Printer printer() const;

private:
    // A field changed: the form has to be saved anew, the test run anew.
    template <typename Apply>
    void edit(Apply&& apply)
    {
        change([&](PrinterFormState& s) {
            apply(s);
            s.formStatus = SendFormStatus::invalid;
            s.status = BlocDataStatus::initial;
        });
    }

    PrinterDraft draft(qint64 tpvId) const;
    QCoro::Task<void> save(QCoro::Task<Result<Unit>> saving);

    CreatePrinter m_createPrinter;
    UpdatePrinter m_updatePrinter;
    DeletePrinter m_deletePrinter;
    std::shared_ptr<TestReceiptPrinter> m_testReceipts;
};
