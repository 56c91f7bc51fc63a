/*
 * Shows the devices held by the controller as cards and starts the work on them: adding, editing
 * and deleting. Each form gets a controller of its own, while loading and deleting go through the
 * list's controller, whose changes arrive in stateChanged(). After a delete or a save, successful
 * or not, the list is loaded again instead of being patched locally. The constructor does not load
 * anything; it only shows what the controller already holds.
 */
#include "features/kitchen/presentation/devices/kitchen_devices_list.h"

#include "features/kitchen/presentation/devices/kitchen_device_card.h"
#include "features/kitchen/presentation/devices/kitchen_device_form_dialog.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/confirm_action_dialog.h"
#include "ui/widgets/floating_button.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The controller is kept as a plain pointer and is not owned here, so the code that creates the
// list must keep it alive for as long as the list.
KitchenDevicesList::KitchenDevicesList(KitchenDevicesController* controller, ControllerFactory newController,
                                       KitchenScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_newController(std::move(newController)), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("kitchenDevicesList"));
    m_pages = new QStackedWidget(this);

    auto* progressPage = new QWidget;
    m_progress = new QProgressBar(progressPage);
    m_progress->setObjectName(QStringLiteral("kitchenDevicesProgress"));
    // An empty range makes Qt show a busy bar without a percentage, as the length of the load is
    // not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(160);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);

    m_listPage = new QWidget;
    auto* cardsBox = new QWidget;
    m_cards = new QVBoxLayout(cardsBox);
    QMargins room = m_cards->contentsMargins();
    // Extra space below the last card lets it be scrolled clear of the floating add button.
    room.setBottom(kFloatingButtonRoom);
    m_cards->setContentsMargins(room);
    m_scroll = new QScrollArea(m_listPage);
    auto* scroll = m_scroll;
    scroll->setObjectName(QStringLiteral("kitchenDevicesScroll"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cardsBox);
    m_empty = new QWidget(m_listPage);
    m_empty->setObjectName(QStringLiteral("kitchenDevicesEmpty"));
    auto* emptyIcon = new QLabel(m_empty);
    const GlyphText glyph = glyphText(AppIcon::tv, 64);
    emptyIcon->setText(glyph.text);
    emptyIcon->setFont(glyph.font);
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto* emptyText = new QLabel(QStringLiteral("No se han registrado pantallas de cocina"), m_empty);
    emptyText->setObjectName(QStringLiteral("kitchenDevicesEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch();
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch();
    m_hold = new RequestHold(this);
    auto* listLayout = new QVBoxLayout(m_listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_hold->makeIndicator(m_listPage, QStringLiteral("kitchenDeviceDeleteProgress")));
    listLayout->addWidget(scroll, 1);
    listLayout->addWidget(m_empty, 1);

    // The order matters: stateChanged() picks the progress page as index 0 and the list page as
    // index 1.
    m_pages->addWidget(progressPage);
    m_pages->addWidget(m_listPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // Created after the pages, so it lies above them; it belongs to no layout and is positioned by
    // placeAddButton().
    m_add = floatingButton(AppIcon::add, QStringLiteral("addKitchenDeviceButton"), QStringLiteral("Agregar pantalla de cocina"), this);
    connect(m_add, &QToolButton::clicked, this, [this] { openForm(std::nullopt); });
    // While a delete runs no card can be opened or deleted again.
    m_hold->guard({scroll, m_add});

    connect(m_controller, &ControllerBase::stateChanged, this, &KitchenDevicesList::stateChanged);
    // Needed even with no devices: stateChanged() rebuilds only when the devices differ from
    // m_shown, and two empty lists are equal, so the choice between the cards and the notice would
    // not be made.
    rebuildCards();
    stateChanged();
}

// No layout moves the add button, so it has to be placed again after each change of size.
void KitchenDevicesList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void KitchenDevicesList::placeAddButton()
{
    placeFloatingButton(m_add, this);
}

// Gives 0 when no hook supplies a terminal.
qint64 KitchenDevicesList::terminalId() const
{
    return m_hooks.terminalId ? m_hooks.terminalId() : 0;
}

// The returned task is dropped on purpose to go on by itself, as QCoro tasks do; the result
// arrives through stateChanged().
void KitchenDevicesList::reload()
{
    m_controller->loadKitchenDevices(terminalId());
}

// Brings the page in line with the controller and reacts to a finished delete. Both outcomes call
// reload(), which resets the delete status, so each delete is reported once.
void KitchenDevicesList::stateChanged()
{
    // Copied because reload() changes the controller's state while this method is still running.
    const KitchenDevicesState s = m_controller->state();
    const bool loading = s.status == BlocDataStatus::loading;
    m_hold->setHeld(s.deleteStatus == BlocDataStatus::loading);
    m_pages->setCurrentIndex(loading ? 0 : 1);
    m_add->setVisible(!loading);
    placeAddButton();
    // Cards are rebuilt only for different devices, so the start or end of a delete leaves them in
    // place.
    if (s.devices != m_shown)
        rebuildCards();
    if (s.deleteStatus == BlocDataStatus::success) {
        reload();
        showSnackBar(this, buildSuccessSnackBar(this, QStringLiteral("Pantalla de cocina eliminada")));
    } else if (s.deleteStatus == BlocDataStatus::failure) {
        showSnackBar(this, buildErrorSnackBar(this, s.message));
        // A delete that failed may still have been taken: the list shown is
        // read again from the back office.
        reload();
    }
}

// Discards all cards and makes new ones from the controller's devices, recording them in m_shown
// for the next comparison. Either the cards or the empty notice is visible, not both.
void KitchenDevicesList::rebuildCards()
{
    m_shown = m_controller->state().devices;
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const KitchenDevice& device : m_shown) {
        auto* card = new KitchenDeviceCard(device);
        // The device is captured by value, so the form opens with the data shown on the card.
        connect(card, &KitchenDeviceCard::clicked, this, [this, device] { openForm(device); });
        connect(card, &KitchenDeviceCard::deleteRequested, this, [this, id = device.id] { askToDelete(id); });
        m_cards->addWidget(card);
    }
    // The stretch keeps a few cards at the top; the next rebuild removes it along with them.
    m_cards->addStretch();
    m_scroll->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// Opens the form for a new device, or for the given one. The form's controller is separate, so
// typing there does not touch the list's state.
void KitchenDevicesList::openForm(const std::optional<KitchenDevice>& device)
{
    std::shared_ptr<KitchenDevicesController> controller = m_newController();
    if (device)
        controller->editDevice(*device);
    auto* dialog = new KitchenDeviceFormDialog(this, controller,
                                               device ? std::optional<qint64>(device->id) : std::nullopt, m_hooks);
    const QString done = device ? QStringLiteral("Pantalla de cocina actualizada")
                                : QStringLiteral("Pantalla de cocina agregada");
    connect(dialog, &QDialog::accepted, this, [this, done] {
        reload();
        showSnackBar(this, buildSuccessSnackBar(this, done));
    });
    // So may a save that failed.
    auto failed = std::make_shared<bool>(false);
    // Reloads once per failure, on the step into that status: submitting, failure, failure gives
    // one reload. The flag is shared so that it lasts between calls. The controller is captured as
    // a plain pointer because a shared one, held by its own connection, would keep it alive; the
    // connection ends with the controller.
    connect(controller.get(), &ControllerBase::stateChanged, this, [this, failed, form = controller.get()] {
        const bool now = form->state().formStatus == SendFormStatus::failure;
        if (now && !*failed)
            reload();
        *failed = now;
    });
    // Returns at once, so the result of the form comes through the connections above.
    dialog->open();
}

// The id is captured instead of the card, which a rebuild may delete while the question is open.
// The list itself may go too, hence the QPointer; the dialog closes in either case, without
// waiting for the delete.
void KitchenDevicesList::askToDelete(qint64 id)
{
    QPointer<KitchenDevicesList> self(this);
    ConfirmActionDialog::ask(this, QStringLiteral("¿Seguro que desea eliminar esta pantalla de cocina?"),
                             [self, id](QDialog& dialog) {
                                 if (self)
                                     self->m_controller->deleteKitchenDevice(id, self->terminalId());
                                 dialog.accept();
                             });
}
