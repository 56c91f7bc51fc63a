/*
 * Keeps the state of a printer form and runs its save, delete and test print as coroutines. Field
 * changes go through edit, which also puts formStatus back to invalid and status back to initial.
 * A save takes two steps: submitForm checks the fields and moves formStatus to validate, and
 * whoever watches the state then calls createPrinter or updatePrinter. Those and deletePrinter end
 * in save, which reports through formStatus, while testPrint reports through status; both leave
 * their failure text in the same message field.
 */
#include "features/settings/presentation/printers/printer_form_controller.h"

#include <QPointer>

namespace {

// Loading, typing and submitting all build the name here, so the same rules apply to it each time.
SimpleTextInput nameInputOf(const QString& text)
{
    return SimpleTextInput(text, false, 3, false);
}

// These texts are what gets stored, and loadPrinter compares against "partial" when reading them
// back, so both places have to change together. The same goes for drawerPinName and "pin5".
QString cutModeName(PaperCutMode mode)
{
    return mode == PaperCutMode::partial ? QStringLiteral("partial") : QStringLiteral("full");
}

QString drawerPinName(CashDrawerPin pin)
{
    return pin == CashDrawerPin::pin5 ? QStringLiteral("pin5") : QStringLiteral("pin2");
}

// A spooler printer is reached by the queue picked from the search: its
// name, which the search also gives as its address.
bool hasQueue(const PrinterConnectionData& data)
{
    return !data.name.trimmed().isEmpty() && data.name == data.address;
}

} // namespace

PrinterFormController::PrinterFormController(CreatePrinter createPrinter, UpdatePrinter updatePrinter,
                                             DeletePrinter deletePrinter,
                                             std::shared_ptr<TestReceiptPrinter> testReceipts, QObject* parent)
    : Controller<PrinterFormState>({}, parent)
    , m_createPrinter(std::move(createPrinter))
    , m_updatePrinter(std::move(updatePrinter))
    , m_deletePrinter(std::move(deletePrinter))
    , m_testReceipts(std::move(testReceipts))
{
}

void PrinterFormController::loadPrinter(const Printer& printer)
{
    edit([&](PrinterFormState& s) {
        // A non-zero id is what makes the dialog update this printer instead of creating one.
        s.id = printer.id;
        s.nameInput = nameInputOf(printer.name);
        s.connectionType = printer.connectionType;
        s.paperSize = printer.paperWidth;
        // Texts the form never stores read as the defaults of a new printer.
        s.cutMode = printer.paperCutMode == QStringLiteral("partial") ? PaperCutMode::partial : PaperCutMode::full;
        s.drawerPin = printer.drawerAction == QStringLiteral("pin5") ? CashDrawerPin::pin5 : CashDrawerPin::pin2;
        s.connectionData = printer.connectionData;
        s.addressInput = IpAddressInput(printer.connectionData.address, false);
        s.canPrintReceipts = printer.canPrintReceipts;
        s.canPrintOrders = printer.canPrintOrders;
        s.printReceiptsAutomatically = printer.canPrintReceiptsAutomatic;
        s.canPrintGraphics = printer.canPrintGraphics;
        s.printingGroups = printer.printingGroups;
    });
}

void PrinterFormController::setName(const QString& text)
{
    edit([&](PrinterFormState& s) { s.nameInput = nameInputOf(text); });
}

void PrinterFormController::setInterface(PrinterInterface connectionType)
{
    edit([&](PrinterFormState& s) { s.connectionType = connectionType; });
}

void PrinterFormController::setConnectionData(const PrinterConnectionData& data)
{
    edit([&](PrinterFormState& s) {
        s.connectionData = data;
        // Keeps the pristine flag as it was: picking a device does not count as typing an address.
        s.addressInput = IpAddressInput(data.address, s.addressInput.isPristine());
    });
}

void PrinterFormController::setIpAddress(const QString& text)
{
    edit([&](PrinterFormState& s) {
        // The connection's name is built from the printer name held at this moment, so "Cocina"
        // gives "wireless-Cocina".
        s.connectionData = {kNetworkPrefix + s.nameInput.value(), QStringLiteral("ios"), text};
        s.addressInput = IpAddressInput(text, false);
    });
}

void PrinterFormController::setPaperSize(PrinterPaperSize size)
{
    edit([&](PrinterFormState& s) { s.paperSize = size; });
}

void PrinterFormController::setCutMode(PaperCutMode mode)
{
    edit([&](PrinterFormState& s) { s.cutMode = mode; });
}

void PrinterFormController::setDrawerPin(CashDrawerPin pin)
{
    edit([&](PrinterFormState& s) { s.drawerPin = pin; });
}

void PrinterFormController::toggleGraphics()
{
    edit([](PrinterFormState& s) { s.canPrintGraphics = !s.canPrintGraphics; });
}

void PrinterFormController::toggleOrders()
{
    edit([](PrinterFormState& s) { s.canPrintOrders = !s.canPrintOrders; });
}

void PrinterFormController::toggleAutomaticReceipts()
{
    edit([](PrinterFormState& s) { s.printReceiptsAutomatically = !s.printReceiptsAutomatically; });
}

void PrinterFormController::toggleReceipts()
{
    edit([](PrinterFormState& s) { s.canPrintReceipts = !s.canPrintReceipts; });
    // Reads the state after the flip above. Switching receipts on again does not bring the
    // automatic receipt back: with both on, two taps leave receipts on and automatic off.
    if (!state().canPrintReceipts)
        change([](PrinterFormState& s) { s.printReceiptsAutomatically = false; });
}

void PrinterFormController::togglePrintingGroup(const PrintingGroup& group)
{
    edit([&](PrinterFormState& s) {
        // Groups match by id alone, so one whose name has changed since it was stored is still
        // taken out. Nothing removed means it was not selected, and it is added.
        const qsizetype removed = s.printingGroups.removeIf([&](const PrintingGroup& g) { return g.id == group.id; });
        if (removed == 0)
            s.printingGroups.append(group);
    });
}

std::optional<QString> PrinterFormController::queueError() const
{
    const PrinterFormState& s = state();
    // Stays silent until submitForm has set submitted, so a new form does not open with an error
    // showing.
    if (s.connectionType != PrinterInterface::usb || !s.submitted || hasQueue(s.connectionData))
        return std::nullopt;
    return kQueueMissing;
}

// Judges the current values without touching the state, so it can be asked before any submit. The
// address is checked from connectionData, since that is what draft sends.
bool PrinterFormController::isValid() const
{
    const PrinterFormState& s = state();
    if (!s.nameInput.isValid())
        return false;
    if (s.connectionType == PrinterInterface::network)
        return IpAddressInput(s.connectionData.address).isValid();
    return hasQueue(s.connectionData);
}

// Goes through validating first, so that a second try after a failed save is again a change to
// validate, which the dialog waits for. With a bad field it stops at validating, and the rebuilt
// inputs carry the errors to show.
void PrinterFormController::submitForm()
{
    change([](PrinterFormState& s) {
        s.formStatus = SendFormStatus::validating;
        s.nameInput = nameInputOf(s.nameInput.value());
        s.addressInput = IpAddressInput(s.connectionData.address, false);
        s.submitted = true;
        // Forgets the result of an earlier test print; left at failure, it would make the dialog
        // show that toast again.
        s.status = BlocDataStatus::initial;
    });
    if (isValid())
        change([](PrinterFormState& s) { s.formStatus = SendFormStatus::validate; });
}

PrinterDraft PrinterFormController::draft(qint64 tpvId) const
{
    const PrinterFormState& s = state();
    return PrinterDraft{.name = s.nameInput.value(),
                        .connectionType = s.connectionType,
                        .connectionData = s.connectionData,
                        .paperSize = s.paperSize,
                        .cutMode = cutModeName(s.cutMode),
                        .drawerPin = drawerPinName(s.drawerPin),
                        .canPrintReceipts = s.canPrintReceipts,
                        .canPrintOrders = s.canPrintOrders,
                        .printReceiptsAutomatically = s.printReceiptsAutomatically,
                        .canPrintGraphics = s.canPrintGraphics,
                        .printingGroups = s.printingGroups,
                        .tpvId = tpvId};
}

// Built from the form and not from what is stored, so a test print tries out unsaved changes. No
// terminal is known here, hence the 0.
Printer PrinterFormController::printer() const
{
    return draft(0).printer(state().id);
}

QCoro::Task<void> PrinterFormController::save(QCoro::Task<Result<Unit>> saving)
{
    // The form can be closed while the request runs, and the controller may be gone when the
    // coroutine resumes. Nothing of this object may be touched after the await until self has been
    // checked.
    QPointer<PrinterFormController> self(this);
    // Set before waiting: this is the value that makes createPrinter, updatePrinter and
    // deletePrinter turn away a second call.
    change([](PrinterFormState& s) { s.formStatus = SendFormStatus::submitting; });
    const Result<Unit> saved = co_await std::move(saving);
    if (!self)
        co_return;
    change([&](PrinterFormState& s) {
        s.formStatus = saved.isValue() ? SendFormStatus::success : SendFormStatus::failure;
        if (saved.isFailure())
            s.message = saved.failure().message();
    });
}

QCoro::Task<void> PrinterFormController::createPrinter(qint64 tpvId)
{
    // One request per tap: a save under way is not sent again.
    if (state().formStatus == SendFormStatus::submitting)
        co_return;
    // Nothing the checks refuse reaches the back office.
    if (!isValid()) {
        // Called for its error display. As the form is invalid, formStatus stops at validating and
        // never reaches validate, so this does not lead back into createPrinter.
        submitForm();
        co_return;
    }
    QCoro::Task<Result<Unit>> creating = m_createPrinter(draft(tpvId));
    QCoro::Task<void> saving = save(std::move(creating));
    co_await std::move(saving);
}

QCoro::Task<void> PrinterFormController::updatePrinter(qint64 tpvId)
{
    if (state().formStatus == SendFormStatus::submitting)
        co_return;
    if (!isValid()) {
        submitForm();
        co_return;
    }
    QCoro::Task<Result<Unit>> updating = m_updatePrinter(state().id, draft(tpvId));
    QCoro::Task<void> saving = save(std::move(updating));
    co_await std::move(saving);
}

// Needs only the two ids, so the form's fields may be empty and are not checked. Progress and
// outcome show in formStatus, as for a save.
QCoro::Task<void> PrinterFormController::deletePrinter(qint64 id, qint64 tpvId)
{
    if (state().formStatus == SendFormStatus::submitting)
        co_return;
    QCoro::Task<Result<Unit>> deleting = m_deletePrinter(id, tpvId);
    QCoro::Task<void> saving = save(std::move(deleting));
    co_await std::move(saving);
}

QCoro::Task<void> PrinterFormController::testPrint()
{
    QPointer<PrinterFormController> self(this);
    // The address a test prints to is one "Guardar" would keep: one rule
    // for both ("192.168.001.010" is refused by both).
    if (state().connectionType == PrinterInterface::network) {
        const IpAddressInput address(state().connectionData.address, false);
        if (const std::optional<IPAddressInputError> error = address.validate()) {
            // Stores the checked address along with the failure, so that the field can show its
            // own error beside the general message. No job is sent.
            change([&](PrinterFormState& s) {
                s.addressInput = address;
                s.status = BlocDataStatus::failure;
                s.message = kTestFailed + QStringLiteral(" (") + IpAddressInput::message(*error) + QLatin1Char(')');
            });
            co_return;
        }
    }
    change([](PrinterFormState& s) { s.status = BlocDataStatus::loading; });
    // The line of jobs outlives this form while the test prints.
    std::shared_ptr<TestReceiptPrinter> receipts = m_testReceipts;
    QCoro::Task<Result<Unit>> printing = receipts->printTestReceipt(printer());
    const Result<Unit> printed = co_await std::move(printing);
    if (!self)
        co_return;
    change([&](PrinterFormState& s) {
        if (printed.isValue()) {
            s.status = BlocDataStatus::success;
            return;
        }
        s.status = BlocDataStatus::failure;
        const QString why = printed.failure().message();
        // A reason is added in brackets, and an empty one leaves them out, so the text never ends
        // in "()".
        s.message = why.isEmpty() ? kTestFailed : kTestFailed + QStringLiteral(" (") + why + QLatin1Char(')');
    });
}
