/*
 * Builds the bottom sheet for adding or editing a printer and ties its widgets to a
 * PrinterFormController. Data runs in a circle: a widget's change calls a controller method, the
 * controller announces its new state, and render copies that state back into the widgets.
 * stateChanged also acts on moves of formStatus, sending the request once the checks hold and
 * closing the sheet once it succeeded. The printing groups come from the configuration controller
 * and are rebuilt whenever that one changes. An existing printer must be loaded into the
 * controller before the dialog is constructed.
 */
#include "features/settings/presentation/printers/printer_form_dialog.h"

#include "ui/widgets/touch_check_box.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/discovery/printer_search_dialog.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/toast.h"
#include "ui/theme/message_colors.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/enter_to_next_field.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QProgressBar* busyIndicator(QWidget* parent, const QString& objectName)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    // An empty range makes Qt show a moving bar without a percentage, as the length of a request
    // is not known. The bar starts hidden, and render swaps it with its button.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(80);
    bar->hide();
    return bar;
}

// Pairs each value with the text that the label overload for its type gives. The options appear in
// the order of the list passed in.
template <typename T>
std::vector<typename DropdownField<T>::Item> labelled(std::initializer_list<T> values)
{
    std::vector<typename DropdownField<T>::Item> items;
    for (T value : values)
        items.push_back({value, label(value)});
    return items;
}

} // namespace

// Title, name and address are read from the controller here and not again: render refreshes the
// errors of the two text fields, not their text. A loadPrinter call made later would therefore
// leave the old texts standing. configuration may be null, which gives a form without groups.
PrinterFormDialog::PrinterFormDialog(QWidget* parent, std::shared_ptr<PrinterFormController> controller,
                                     ConfigurationController* configuration, PrinterScreenHooks hooks)
    : QDialog(parent), m_controller(std::move(controller)), m_configuration(configuration), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("printerFormDialog"));
    EnterToNextField::install(this);
    // The dialog deletes itself once closed, so it has to be created with new, and callers should
    // not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(440);
    // A bottom sheet: its top corners rounded, its bottom on the window's edge.
    setStyleSheet(QStringLiteral("#printerFormDialog { border-bottom-left-radius: 0; border-bottom-right-radius: 0; }"));

    auto* back = new BackButton(this);
    back->setObjectName(QStringLiteral("printerFormBack"));
    // A printer with an id is one being edited.
    auto* title = new QLabel(m_controller->state().id != 0 ? QStringLiteral("Editar impresora")
                                                           : QStringLiteral("Agregar impresora"),
                             this);
    title->setObjectName(QStringLiteral("printerFormTitle"));
    m_save = new QPushButton(QStringLiteral("Guardar"), this);
    m_save->setObjectName(QStringLiteral("printerFormSave"));
    m_save->setProperty("posRole", QStringLiteral("textButton"));
    // Push buttons in a QDialog are auto-default, so Enter in a text field could press one. Each
    // button made here as a QPushButton turns that off.
    m_save->setAutoDefault(false);
    m_saving = busyIndicator(this, QStringLiteral("printerFormSaving"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(m_save);
    bar->addWidget(m_saving);

    const PrinterFormState& s = m_controller->state();
    auto* body = new QWidget;
    auto* fields = new QVBoxLayout(body);
    m_name = new LabeledTextField({.objectName = QStringLiteral("printerNameField"),
                                   .label = QStringLiteral("Nombre"),
                                   .onChanged = [this](const QString& text) { m_controller->setName(text); },
                                   .initialValue = s.nameInput.value()},
                                  body);
    fields->addWidget(m_name);
    m_interface = new DropdownField<PrinterInterface>(
        QStringLiteral("printerInterfaceField"), labelled({PrinterInterface::network, PrinterInterface::usb}),
        s.connectionType, [this](const PrinterInterface& value) { m_controller->setInterface(value); },
        QStringLiteral("Interfaz"), QString(), body);
    fields->addWidget(m_interface);
    m_address = new LabeledTextField({.objectName = QStringLiteral("printerAddressField"),
                                      .label = QStringLiteral("Dirección IP"),
                                      .onChanged = [this](const QString& text) { m_controller->setIpAddress(text); },
                                      .initialValue = s.connectionData.address,
                                      .keyboardType = KeyboardType::number},
                                     body);
    fields->addWidget(m_address);

    // Stands in for the address field when the printer is not a network one: it shows the picked
    // queue, the search button and the error for a missing queue. render shows either this row or
    // the address.
    m_spoolerRow = new QWidget(body);
    auto* deviceCard = new QFrame(m_spoolerRow);
    deviceCard->setFrameShape(QFrame::StyledPanel);
    m_device = new QLabel(deviceCard);
    m_device->setObjectName(QStringLiteral("printerDeviceName"));
    auto* cardLayout = new QVBoxLayout(deviceCard);
    cardLayout->addWidget(m_device);
    auto* search = new QPushButton(QStringLiteral("Buscar"), m_spoolerRow);
    search->setObjectName(QStringLiteral("printerSearchButton"));
    search->setProperty("posRole", QStringLiteral("outlinedButton"));
    search->setAutoDefault(false);
    m_deviceError = new QLabel(m_spoolerRow);
    m_deviceError->setObjectName(QStringLiteral("printerDeviceError"));
    m_deviceError->setProperty("posRole", QStringLiteral("fieldError"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(deviceCard, 1);
    row->addWidget(search);
    auto* spoolerLayout = new QVBoxLayout(m_spoolerRow);
    spoolerLayout->setContentsMargins(0, 0, 0, 0);
    spoolerLayout->addLayout(row);
    spoolerLayout->addWidget(m_deviceError);
    fields->addWidget(m_spoolerRow);

    m_paper = new DropdownField<PrinterPaperSize>(
        QStringLiteral("printerPaperField"),
        labelled({PrinterPaperSize::mm58, PrinterPaperSize::mm80, PrinterPaperSize::mm72}), s.paperSize,
        [this](const PrinterPaperSize& value) { m_controller->setPaperSize(value); }, QStringLiteral("Ancho de papel"),
        QString(), body);
    fields->addWidget(m_paper);
    m_cut = new DropdownField<PaperCutMode>(
        QStringLiteral("printerCutField"),
        {{PaperCutMode::full, QStringLiteral("Completo")}, {PaperCutMode::partial, QStringLiteral("Parcial")}},
        s.cutMode, [this](const PaperCutMode& value) { m_controller->setCutMode(value); },
        QStringLiteral("Método de corte"), QString(), body);
    fields->addWidget(m_cut);
    m_drawer = new DropdownField<CashDrawerPin>(
        QStringLiteral("printerDrawerField"),
        {{CashDrawerPin::pin2, QStringLiteral("pin2")}, {CashDrawerPin::pin5, QStringLiteral("pin5")}}, s.drawerPin,
        [this](const CashDrawerPin& value) { m_controller->setDrawerPin(value); }, QStringLiteral("Cajón"), QString(),
        body);
    fields->addWidget(m_drawer);

    m_graphics = addSwitch(fields, QStringLiteral("Imprimir gráficos"), QStringLiteral("printerGraphicsSwitch"),
                           &PrinterFormController::toggleGraphics);
    m_receipts = addSwitch(fields, QStringLiteral("Imprimir recibos y cuentas"),
                           QStringLiteral("printerReceiptsSwitch"), &PrinterFormController::toggleReceipts);
    m_orders = addSwitch(fields, QStringLiteral("Imprimir pedidos"), QStringLiteral("printerOrdersSwitch"),
                         &PrinterFormController::toggleOrders);
    m_automatic = addSwitch(fields, QStringLiteral("Imprimir recibos automáticamente"),
                            QStringLiteral("printerAutomaticSwitch"), &PrinterFormController::toggleAutomaticReceipts);

    m_groupsSection = new QWidget(body);
    auto* groupsLayout = new QVBoxLayout(m_groupsSection);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Grupos de impresión"), m_groupsSection);
    heading->setObjectName(QStringLiteral("printerGroupsHeading"));
    groupsLayout->addWidget(heading);
    // The boxes get a layout of their own, so that rebuildGroups can empty it without losing the
    // heading above.
    m_groups = new QVBoxLayout;
    groupsLayout->addLayout(m_groups);
    fields->addWidget(m_groupsSection);
    // Takes up spare height at the bottom, so the fields stay together at the top when the sheet
    // is taller than they need.
    fields->addStretch();

    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("printerFormScroll"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // body was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(body);

    m_test = new QPushButton(QStringLiteral("Probar impresora"), this);
    m_test->setObjectName(QStringLiteral("printerTestButton"));
    m_test->setProperty("posRole", QStringLiteral("outlinedButton"));
    m_test->setAutoDefault(false);
    m_testing = busyIndicator(this, QStringLiteral("printerTesting"));

    // A failed save keeps the form as it was typed and says why above it.
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("printerFormFailure"));
    m_failure->setProperty("posRole", QStringLiteral("fieldError"));
    m_failure->setWordWrap(true);
    // The text can come from a failed request, so it is shown as it is and not read as markup.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->hide();
    // While a save runs, what it carries cannot change.
    m_hold = new RequestHold(this);
    // The back button is not held, so the form can be left during a save; this is why save checks
    // that its controller still exists. The save button is not in the list either, as render hides
    // it meanwhile.
    m_hold->guard({scroll, m_test});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_failure);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_test);
    layout->addWidget(m_testing, 0, Qt::AlignCenter);

    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    // A tap only runs the checks. The request itself goes out from stateChanged, once formStatus
    // has become validate.
    connect(m_save, &QPushButton::clicked, m_controller.get(), &PrinterFormController::submitForm);
    // The returned task is dropped on purpose of nothing waiting for it: the coroutine runs on and
    // reports through the controller's state.
    connect(m_test, &QPushButton::clicked, this, [this] { m_controller->testPrint(); });
    connect(search, &QPushButton::clicked, this, &PrinterFormDialog::searchPrinters);
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &PrinterFormDialog::stateChanged);
    // The groups may arrive or change while the form is open, so the boxes follow the
    // configuration for as long as the dialog lives.
    if (m_configuration)
        connect(m_configuration.data(), &ControllerBase::stateChanged, this, &PrinterFormDialog::rebuildGroups);
    // Gives stateChanged its starting point, so that the status the form opens with is not taken
    // for a change.
    m_lastFormStatus = s.formStatus;
    // Ends in render, which fills the widgets for the first time. It needs every widget above to
    // exist, so it comes last.
    rebuildGroups();
}

PrinterFormDialog::~PrinterFormDialog()
{
    m_controller->close();
}

// Makes a box that calls the given toggle method. It listens to clicked and not to toggled,
// because clicked comes from the user alone: the setChecked calls in render do not emit it, and so
// cannot flip the controller's flag back.
QCheckBox* PrinterFormDialog::addSwitch(QVBoxLayout* layout, const QString& text, const QString& objectName,
                                        void (PrinterFormController::*toggle)())
{
    auto* box = new TouchCheckBox(text);
    box->setObjectName(objectName);
    connect(box, &QCheckBox::clicked, this, [this, toggle] { (m_controller.get()->*toggle)(); });
    layout->addWidget(box);
    return box;
}

void PrinterFormDialog::rebuildGroups()
{
    // takeAt hands over the layout item but leaves its widget on the form, so both are deleted;
    // otherwise the old boxes would stay visible under the new ones. The loop ends when takeAt
    // returns null. Because boxes are deleted on the spot, this must not run from a box's own
    // click; such a click leads to render only.
    while (QLayoutItem* item = m_groups->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<PrintingGroup> groups = m_configuration ? m_configuration->state().printingGroups : QList<PrintingGroup>{};
    for (const PrintingGroup& group : groups) {
        auto* box = new TouchCheckBox(group.name);
        box->setObjectName(QStringLiteral("printerGroup%1").arg(group.id));
        box->setProperty("groupId", group.id);
        // group is captured by value, since the list it comes from ends with this method while the
        // box lives on.
        connect(box, &QCheckBox::clicked, this, [this, group] { m_controller->togglePrintingGroup(group); });
        m_groups->addWidget(box);
    }
    // New boxes start unchecked, and render ticks those the printer has. During the constructor's
    // call the dialog is not visible yet, so the placing below is skipped.
    render();
    // The groups make the form taller: the sheet grows with it.
    if (isVisible())
        BottomSheet::place(this);
}

// A scroll area asks for less height than its content may need, so its share is replaced by the
// full height of the body. With a dialog hint of 500, a scroll area hint of 300 and a body of 700,
// the result is 500 + 700 - 300 = 900.
QSize PrinterFormDialog::sizeHint() const
{
    QSize hint = QDialog::sizeHint();
    if (m_scroll && m_scroll->widget())
        hint.rheight() += m_scroll->widget()->sizeHint().height() - m_scroll->sizeHint().height();
    return hint;
}

// Brings every widget in line with the state, whatever has changed, so a new field needs a line
// here as well as a callback in the constructor.
void PrinterFormDialog::render()
{
    const PrinterFormState& s = m_controller->state();
    const bool network = s.connectionType == PrinterInterface::network;
    m_name->setErrorText(simpleTextErrorMessage(s.nameInput));
    m_interface->setValue(s.connectionType);
    m_address->setVisible(network);
    m_address->setErrorText(network ? s.addressInput.shownMessage() : std::nullopt);
    m_spoolerRow->setVisible(!network);
    m_device->setText(s.connectionData.isEmpty() ? QStringLiteral("Sin seleccionar") : s.connectionData.name);
    const std::optional<QString> queueError = m_controller->queueError();
    m_deviceError->setText(queueError.value_or(QString()));
    m_deviceError->setVisible(queueError.has_value());
    m_paper->setValue(s.paperSize);
    m_cut->setValue(s.cutMode);
    m_drawer->setValue(s.drawerPin);
    m_graphics->setChecked(s.canPrintGraphics);
    m_receipts->setChecked(s.canPrintReceipts);
    m_orders->setChecked(s.canPrintOrders);
    m_automatic->setChecked(s.printReceiptsAutomatically);
    // Hidden and not merely unticked, in step with toggleReceipts, which clears the automatic
    // receipt when receipts go off.
    m_automatic->setVisible(s.canPrintReceipts);
    m_groupsSection->setVisible(s.canPrintOrders);
    for (int i = 0; i < m_groups->count(); ++i) {
        auto* box = qobject_cast<QCheckBox*>(m_groups->itemAt(i)->widget());
        if (!box)
            continue;
        const qint64 id = box->property("groupId").toLongLong();
        // Compared by id, as togglePrintingGroup does, so a group renamed in the configuration
        // still shows as selected.
        box->setChecked(std::any_of(s.printingGroups.begin(), s.printingGroups.end(),
                                    [id](const PrintingGroup& g) { return g.id == id; }));
    }
    const bool submitting = s.formStatus == SendFormStatus::submitting;
    m_save->setVisible(!submitting);
    m_saving->setVisible(submitting);
    m_hold->setHeld(submitting);
    const bool failed = s.formStatus == SendFormStatus::failure;
    // message is shared with the test print, so the label is filled each time but shown only when
    // formStatus says that a save failed.
    m_failure->setText(s.message.isEmpty() ? QStringLiteral("No se pudo guardar la impresora.") : s.message);
    m_failure->setVisible(failed);
    const bool testing = s.status == BlocDataStatus::loading;
    // There is nothing to test before a connection is given. While a test runs, the bar takes the
    // button's place, which also keeps a second test from being started.
    m_test->setVisible(!s.connectionData.isEmpty() && !testing);
    m_testing->setVisible(!s.connectionData.isEmpty() && testing);
}

void PrinterFormDialog::stateChanged()
{
    // A copy, because the calls below can change the controller's state while id and message are
    // still being read.
    const PrinterFormState s = m_controller->state();
    const bool formStatusChanged = m_lastFormStatus != s.formStatus;
    // Recorded before anything is acted on: createPrinter and updatePrinter move formStatus on,
    // and a nested call must find validate already noted.
    m_lastFormStatus = s.formStatus;
    render();
    // Only a move to a new status counts. Acting on the status itself would send the request again
    // at any other change made while it still reads validate.
    if (formStatusChanged) {
        switch (s.formStatus) {
        case SendFormStatus::validate: {
            // Without a hook for the terminal, 0 is sent as its id.
            const qint64 tpvId = m_hooks.terminalId ? m_hooks.terminalId() : 0;
            if (s.id != 0)
                m_controller->updatePrinter(tpvId);
            else
                m_controller->createPrinter(tpvId);
            return;
        }
        case SendFormStatus::success: {
            // The list beneath tells the outcome once the form is gone.
            QPointer<QWidget> context = parentWidget();
            // The parent was taken beforehand, as accept closes the dialog and with it starts its
            // deletion. From here on only context and the copied state are used.
            accept();
            if (context) {
                hideCurrentSnackBar(context);
                showSnackBar(context, buildSuccessSnackBar(context, s.id != 0
                                                                        ? QStringLiteral("Información de la impresora actualizada")
                                                                        : QStringLiteral("Impresora agregada correctamente")));
            }
            return;
        }
        case SendFormStatus::failure:
            // The sheet stays, with what was typed, to be sent again or left.
            return;
        default:
            break;
        }
    }
    // testPrint sets this status. Edits and submitForm put it back to initial, so typing on after
    // a failed test does not bring the toast up again.
    if (s.status == BlocDataStatus::failure)
        showToast(this, s.message, ToastLength::shortTime, MessageColors::red);
}

void PrinterFormDialog::searchPrinters()
{
    if (!m_hooks.newDiscovery)
        return;
    // The search hands its result over through a callback, which may come after this form is gone,
    // so the callback holds a guarded pointer.
    QPointer<PrinterFormDialog> self(this);
    auto* dialog = new PrinterSearchDialog(this, m_hooks.newDiscovery(), [self](const FoundPrinter& found) {
        if (!self)
            return;
        const QString name = found.name.isEmpty() ? QStringLiteral("Sin nombre") : found.name;
        self->m_controller->setConnectionData({name, found.productId, found.address});
    });
    // open returns at once, unlike exec, so the picked printer reaches the form only through the
    // callback above.
    dialog->open();
}
