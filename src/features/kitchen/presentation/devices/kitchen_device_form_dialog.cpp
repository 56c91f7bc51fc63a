/*
 * Shows the inputs of one kitchen device and passes each edit to the controller; the controller's
 * state comes back through stateChanged(), which draws it. Saving takes two steps: save() asks the
 * controller to check the inputs, and when the status reaches validate, stateChanged() sends the
 * create or the update. While that request runs the form is held, and its outcome closes the
 * dialog. The test button sends a message to the typed address and leaves the form open.
 */
#include "features/kitchen/presentation/devices/kitchen_device_form_dialog.h"

#include "ui/widgets/touch_check_box.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/toast.h"
#include "ui/theme/message_colors.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/enter_to_next_field.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QCheckBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The controller must already hold the device to be edited, because the text fields take their
// initial values here and render() never writes texts back to them. Calling editDevice() later
// would change the state but not the fields shown.
KitchenDeviceFormDialog::KitchenDeviceFormDialog(QWidget* parent, std::shared_ptr<KitchenDevicesController> controller,
                                                 std::optional<qint64> deviceId, KitchenScreenHooks hooks)
    : QDialog(parent), m_controller(std::move(controller)), m_deviceId(deviceId), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("kitchenDeviceFormDialog"));
    EnterToNextField::install(this);
    // The dialog frees itself once closed, so the code that opens it must not delete it or keep a
    // plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);

    auto* back = new BackButton(this);
    back->setObjectName(QStringLiteral("kitchenDeviceFormBack"));
    auto* title = new QLabel(deviceId ? QStringLiteral("Editar pantalla de cocina")
                                      : QStringLiteral("Agregar pantalla de cocina"),
                             this);
    title->setObjectName(QStringLiteral("kitchenDeviceFormTitle"));
    m_save = new QPushButton(QStringLiteral("GUARDAR"), this);
    m_save->setObjectName(QStringLiteral("kitchenDeviceFormSave"));
    m_save->setProperty("posRole", QStringLiteral("textButton"));
    // QDialog would otherwise let Enter in a text field press this button and save before the form
    // is filled in.
    m_save->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(m_save);

    const KitchenDevicesState& s = m_controller->state();
    m_name = new LabeledTextField({.objectName = QStringLiteral("kitchenDeviceNameField"),
                                   .label = QStringLiteral("Nombre"),
                                   .onChanged = [this](const QString& text) { m_controller->setName(text); },
                                   .initialValue = s.nameInput.value()},
                                  this);
    m_address = new LabeledTextField({.objectName = QStringLiteral("kitchenDeviceAddressField"),
                                      .label = QStringLiteral("Dirección IP"),
                                      .onChanged = [this](const QString& text) { m_controller->setIpAddress(text); },
                                      .initialValue = s.ipInput.value(),
                                      .keyboardType = KeyboardType::number},
                                     this);

    auto* heading = new QLabel(QStringLiteral("Grupos de impresión"), this);
    heading->setObjectName(QStringLiteral("kitchenDeviceGroupsHeading"));
    auto* groupsBox = new QWidget;
    m_groups = new QVBoxLayout(groupsBox);
    m_groups->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("kitchenDeviceGroups"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(groupsBox);

    m_test = new QPushButton(QStringLiteral("Probar pantalla de cocina"), this);
    m_test->setObjectName(QStringLiteral("kitchenDeviceTestButton"));
    m_test->setProperty("posRole", QStringLiteral("outlinedButton"));
    m_test->setAutoDefault(false);

    // A save under way holds the form, and is not sent twice.
    m_hold = new RequestHold(this);
    m_hold->guard({m_save, m_name, m_address, scroll, m_test});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_hold->makeIndicator(this, QStringLiteral("kitchenDeviceFormProgress")));
    layout->addWidget(m_name);
    layout->addWidget(m_address);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_test);

    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &KitchenDeviceFormDialog::save);
    connect(m_test, &QPushButton::clicked, this, &KitchenDeviceFormDialog::test);
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &KitchenDeviceFormDialog::stateChanged);
    // The printing groups can change while the form is open, so the check boxes are built again
    // whenever the configuration reports a change.
    if (m_hooks.configuration)
        connect(m_hooks.configuration.data(), &ControllerBase::stateChanged, this,
                &KitchenDeviceFormDialog::rebuildGroups);
    // This has to follow the creation of the fields and of the hold, since rebuildGroups() ends in
    // render(), which uses them all.
    rebuildGroups();
    // Starting from the current status means that the first notification is acted on only if the
    // status really moved.
    m_lastFormStatus = s.formStatus;
    render();
}

// Closes the controller explicitly, since another holder of the shared pointer could keep it alive
// after the form is gone.
KitchenDeviceFormDialog::~KitchenDeviceFormDialog()
{
    m_controller->close();
}

// Without a hook the id is 0, and the requests are then made with that 0.
qint64 KitchenDeviceFormDialog::terminalId() const
{
    return m_hooks.terminalId ? m_hooks.terminalId() : 0;
}

// Replaces all check boxes with one per group from the hook, or with none when there is no hook.
// The selection lives in the controller, so it survives the rebuild, and the closing render()
// ticks the new boxes again.
void KitchenDeviceFormDialog::rebuildGroups()
{
    // The stretch at the end is taken out too; its widget() is null, and deleting null does
    // nothing.
    while (QLayoutItem* item = m_groups->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<PrintingGroup> groups = m_hooks.printingGroups ? m_hooks.printingGroups() : QList<PrintingGroup>{};
    for (const PrintingGroup& group : groups) {
        auto* box = new TouchCheckBox(group.name);
        box->setObjectName(QStringLiteral("kitchenDeviceGroup%1").arg(group.id));
        // render() reads this id back to match the box with the selected groups.
        box->setProperty("groupId", group.id);
        // The clicked signal comes from the user only, while toggled would also fire on
        // setChecked() in render() and flip the selection again. The group is captured by value
        // because the list it comes from ends with this method.
        connect(box, &QCheckBox::clicked, this, [this, group] { m_controller->togglePrintingGroup(group); });
        m_groups->addWidget(box);
    }
    m_groups->addStretch();
    render();
}

// Copies errors, ticks and the held state from the controller to the widgets. It sends nothing
// back, so it can run after any state change.
void KitchenDeviceFormDialog::render()
{
    const KitchenDevicesState& s = m_controller->state();
    m_name->setErrorText(simpleTextErrorMessage(s.nameInput));
    m_address->setErrorText(s.ipInput.shownMessage());
    for (int i = 0; i < m_groups->count(); ++i) {
        // The last item is the stretch, which has no widget, so the cast gives null and the item
        // is skipped.
        auto* box = qobject_cast<QCheckBox*>(m_groups->itemAt(i)->widget());
        if (!box)
            continue;
        const qint64 id = box->property("groupId").toLongLong();
        // Groups are matched by id: with 2 and 5 selected, boxes 1, 2 and 5 end up clear, ticked
        // and ticked.
        box->setChecked(std::any_of(s.selectedGroups.begin(), s.selectedGroups.end(),
                                    [id](const PrintingGroup& g) { return g.id == id; }));
    }
    m_hold->setHeld(s.formStatus == SendFormStatus::submitting);
}

// Draws the new state, then acts on the form status only when it differs from the last one seen.
// Without that comparison, any other change during validate would send the save again.
void KitchenDeviceFormDialog::stateChanged()
{
    // A copy is taken because the calls below change the controller's state, and this run still
    // needs its own status and message.
    const KitchenDevicesState s = m_controller->state();
    const bool formStatusChanged = m_lastFormStatus != s.formStatus;
    // Stored before the switch, so that a notification caused by the calls below is compared with
    // this status and not with an older one.
    m_lastFormStatus = s.formStatus;
    render();
    if (s.testStatus == BlocDataStatus::failure)
        showToast(this, s.message, ToastLength::shortTime, MessageColors::red);
    if (!formStatusChanged)
        return;
    switch (s.formStatus) {
    case SendFormStatus::validate:
        if (m_deviceId)
            m_controller->updateKitchenDevice(terminalId(), *m_deviceId);
        else
            m_controller->createKitchenDevice(terminalId());
        break;
    case SendFormStatus::success:
        accept();
        break;
    case SendFormStatus::failure: {
        // The list beneath shows why, once the form is gone.
        QPointer<QWidget> context = parentWidget();
        // Rejecting keeps the opener's accepted handler, with its success message, from running.
        // The parent is watched through a QPointer in case it is destroyed while the dialog
        // closes.
        reject();
        if (context)
            showSnackBar(context, buildErrorSnackBar(context, s.message));
        break;
    }
    default:
        break;
    }
}

// The group check stands here because the controller's isValid covers the name and the address
// only. With a group selected, submitForm() takes over and stateChanged() continues the save.
void KitchenDeviceFormDialog::save()
{
    if (m_controller->state().selectedGroups.isEmpty()) {
        showToast(this, QStringLiteral("Debe seleccionar al menos un grupo de impresión"));
        return;
    }
    m_controller->submitForm();
}

// Uses the texts as typed, without asking for validation first, so an address can be tried before
// the form is complete.
void KitchenDeviceFormDialog::test()
{
    const KitchenDevicesState& s = m_controller->state();
    m_controller->testKitchenDevice(s.ipInput.value(), s.nameInput.value(), s.selectedGroups, terminalId());
}
