/*
 * Connects the list panel and the app bar's buttons to the controller, and draws whatever state
 * the controller publishes. Input goes one way, from widget signals to controller calls or routes,
 * and comes back through stateChanged, which renders the panel and shows or hides the group
 * actions. Deleting, moving and assigning first ask for a permission, and moving and assigning
 * reload the list once their route returns. When a deletion ends with confirmed cancellations,
 * stateChanged reloads the list and starts a background task that tells the kitchen and the
 * printer.
 */
#include "features/tickets/presentation/open_tickets/open_tickets_view.h"

#include "core/clock/clock.h"
#include "core/printing/printing_events.h"
#include "features/tickets/presentation/open_tickets/open_tickets_controller.h"
#include "features/tickets/presentation/open_tickets/open_tickets_list.h"
#include "features/tickets/presentation/open_tickets/open_tickets_list_panel.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/permission_ask.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/confirm_action_dialog.h"
#include "ui/widgets/request_hold.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each ticket's lines go to the kitchen screens as cancelled, one ticket
// after the other, then one print of all of them.
QCoro::Task<void> tellKitchen(OpenTicketsHooks hooks, QList<Ticket> tickets, QString tpvName)
{
    // The parameters are taken by value because the coroutine resumes after its caller has
    // returned, when references would dangle. Either hook may be unset, and its part is then
    // skipped.
    if (hooks.kitchen) {
        for (const Ticket& ticket : tickets) {
            QList<OrderItem> lines;
            for (const TicketItem& item : ticket.items)
                lines.append(OrderItem::fromTicketItem(item));
            // Each sending is awaited before the next ticket's begins, so the print request below
            // is added only after the last one has finished.
            QCoro::Task<void> sending = hooks.kitchen->sendCancelledItemsToKitchenDevices(
                ticket.employee.name, lines, ticket.comments, ticket.id, ticket.name);
            co_await std::move(sending);
        }
    }
    if (hooks.printing)
        hooks.printing->add(PrintRequestedEvent{PrintCancelledTicketsEvent{tickets, tpvName}});
}

QToolButton* actionButton(const QString& name, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(48, 48);
    return button;
}

QList<qint64> idsOf(const QList<Ticket>& tickets)
{
    // Keeps the order of the list, so for the selection the ids follow the order of ticking.
    QList<qint64> ids;
    for (const Ticket& ticket : tickets)
        ids.append(ticket.id);
    return ids;
}

} // namespace

OpenTicketsView::OpenTicketsView(std::shared_ptr<OpenTicketsController> controller, OpenTicketsHooks hooks,
                                 QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("openTicketsView"));
    auto* appBar = new AppBar(QString(), this);
    appBar->setPopsRoute(false);
    m_actions = new QWidget(appBar);
    const QColor ink = palette().color(QPalette::ButtonText);
    auto* remove = actionButton(QStringLiteral("deleteTicketsButton"), QStringLiteral("Eliminar"), m_actions);
    remove->setIcon(iconFromGlyph(AppIcon::deleteBin, ink, 24));
    auto* move = actionButton(QStringLiteral("moveTicketsButton"), QStringLiteral("Mover"), m_actions);
    move->setIcon(iconFromGlyph(AppIcon::swapHoriz, ink, 24));
    auto* assign = actionButton(QStringLiteral("assignTicketsButton"), QStringLiteral("Asignar"), m_actions);
    assign->setIcon(iconFromGlyph(AppIcon::person, ink, 24));
    auto* actionsRow = new QHBoxLayout(m_actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->addWidget(remove);
    actionsRow->addWidget(move);
    actionsRow->addWidget(assign);
    // While tickets are cancelled the selection holds still and the page stays:
    // the kitchen hears of the confirmed cancellations from it.
    m_hold = new RequestHold(this);
    QWidget* deleting = m_hold->makeIndicator(appBar, QStringLiteral("deleteTicketsProgress"));
    deleting->setMaximumWidth(120);
    appBar->addAction(deleting);
    appBar->addAction(m_actions);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("openTicketsCard"));
    card->setFrameShape(QFrame::StyledPanel);
    m_panel = new OpenTicketsListPanel(card);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(m_panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(card, 1);

    // Runs after the panel is built, because the pointers are handed over by value and m_panel
    // would still be null earlier.
    m_hold->guard({appBar->backButton(), m_actions, m_panel});

    // The view only passes the wish to leave on; the page that holds it decides how to close.
    connect(appBar, &AppBar::backRequested, this, &OpenTicketsView::backRequested);
    connect(remove, &QToolButton::clicked, this, &OpenTicketsView::askToDelete);
    connect(move, &QToolButton::clicked, this, &OpenTicketsView::openMove);
    connect(assign, &QToolButton::clicked, this, &OpenTicketsView::openAssign);
    connect(m_panel, &OpenTicketsListPanel::searchChanged, this, [this](const QString& text) {
        // The employee is asked of the hook at each search rather than stored, so a change of
        // employee counts from the next search on.
        m_controller->searchTickets(text, m_hooks.currentEmployee().id);
    });
    connect(m_panel, &OpenTicketsListPanel::orderChosen, this,
            [this](TicketsTableOrder order) { m_controller->sortTickets(order); });
    OpenTicketsList* list = m_panel->list();
    connect(list, &OpenTicketsList::ticketTapped, this, &OpenTicketsView::ticketChosen);
    connect(list, &OpenTicketsList::ticketTicked, this, [this](const Ticket& ticket, bool ticked) {
        if (ticked)
            m_controller->selectTicket(ticket);
        else
            m_controller->unselectTicket(ticket);
    });
    connect(list, &OpenTicketsList::unlockRequested, this, [this] {
        AppRouter* router = AppRouter::of(this);
        if (!router)
            return;
        // The PIN answer comes later, perhaps after the controller is gone. The QPointer then
        // reads as null and the answer is dropped, and the waiting callback does not keep the
        // controller alive.
        QPointer<OpenTicketsController> target = m_controller.get();
        router->push(AppRoutes::pinCode, permissionPinArgument(RolePermission::manageOpenTickets), this,
                     [target](const QVariant& granted) {
                         if (target && granted.toBool())
                             target->showAllTickets();
                     });
    });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &OpenTicketsView::stateChanged);
    // The signal reports only later changes, so the state the controller already has is drawn once
    // by hand.
    stateChanged();
}

OpenTicketsView::~OpenTicketsView()
{
    // Ownership is shared, so the controller may outlive the view; it is closed explicitly instead
    // of leaving that to its destructor.
    m_controller->close();
}

void OpenTicketsView::reload()
{
    m_controller->loadOpenTicketsList(m_hooks.currentEmployee().id, m_hooks.currentPrefs().restaurant.id);
}

void OpenTicketsView::stateChanged()
{
    // A copy: the reload below publishes newer states before this one is done.
    const OpenTicketsState s = m_controller->state();
    m_hold->setHeld(s.actionStatus == BlocDataStatus::loading);
    m_actions->setVisible(!s.selectedTickets.isEmpty());
    m_panel->render(s, m_hooks.currentEmployee(), Clock::current().now());

    // True only on the step out of loading: loading to success or failure counts, while success to
    // success, as when a reload publishes, does not. Without the comparison each later state would
    // tell the kitchen of the same cancellations again.
    const bool deletionEnded = m_lastActionStatus == BlocDataStatus::loading && s.actionStatus != BlocDataStatus::loading;
    // Has to be stored before reload below, whose states call this method again while it is still
    // running. With the old loading value left in place, that inner call would see the deletion
    // end a second time.
    m_lastActionStatus = s.actionStatus;
    // The outcome is not looked at, only the confirmed tickets: a deletion that failed after
    // cancelling two of three still announces those two, and shows its error below as well.
    if (deletionEnded && !s.cancelledTickets.isEmpty()) {
        const QList<Ticket> cancelled = s.cancelledTickets;
        reload();
        announceCancelled(cancelled);
    }
    if (s.actionStatus == BlocDataStatus::failure) {
        hideCurrentSnackBar(this);
        showSnackBar(this, buildErrorSnackBar(this, s.message));
    }
}

void OpenTicketsView::announceCancelled(const QList<Ticket>& tickets)
{
    // A QCoro task starts running when it is called and goes on after its handle is destroyed.
    // This method therefore returns at the first suspension, and the sending continues on its own
    // copies of the hooks and tickets, even if the view closes.
    QCoro::Task<void> telling = tellKitchen(m_hooks, tickets, m_hooks.currentPrefs().tpv.name);
    Q_UNUSED(telling);
}

void OpenTicketsView::askToDelete()
{
    // The permission may be granted after a wait in which the view was destroyed, so the callback
    // holds a QPointer and checks it before use.
    QPointer<OpenTicketsView> self(this);
    askPermission(this, m_hooks.currentEmployee(), RolePermission::deleteOpenTicketItems, [self] {
        if (!self)
            return;
        QPointer<OpenTicketsController> target = self->m_controller.get();
        ConfirmActionDialog::ask(self, kDeleteQuestion, [target](QDialog& dialog) {
            // The deletion is only started here and the dialog closes at once. Its progress and
            // its result show through stateChanged.
            if (target)
                target->deleteSelectedTickets();
            dialog.accept();
        });
    });
}

void OpenTicketsView::openMove()
{
    QPointer<OpenTicketsView> self(this);
    askPermission(this, m_hooks.currentEmployee(), RolePermission::splitMergeTicketsItems, [self] {
        AppRouter* router = self ? AppRouter::of(self) : nullptr;
        if (!router)
            return;
        // The state is read once the permission is granted, not at the click, so the route gets
        // the selection as it is then. The reference is used only to build the argument, before
        // anything can publish a new state.
        const OpenTicketsState& s = self->m_controller->state();
        const QVariantMap argument{{QStringLiteral("ticketsOpen"), QVariant::fromValue(s.allTickets)},
                                   {QStringLiteral("ticketSelected"), QVariant::fromValue(idsOf(s.selectedTickets))}};
        // The route's result is ignored: the list is reloaded whether or not tickets were moved.
        router->push(AppRoutes::combineTicket, argument, self, [self](const QVariant&) {
            if (self)
                self->reload();
        });
    });
}

void OpenTicketsView::openAssign()
{
    QPointer<OpenTicketsView> self(this);
    // The same permission the order menu asks for handing a ticket over.
    askPermission(this, m_hooks.currentEmployee(), RolePermission::manageOpenTickets, [self] {
        AppRouter* router = self ? AppRouter::of(self) : nullptr;
        if (!router)
            return;
        // Unlike the move, this route gets the ids alone, without the list of open tickets.
        const QList<qint64> ids = idsOf(self->m_controller->state().selectedTickets);
        router->push(AppRoutes::assignTicket, QVariant::fromValue(ids), self, [self](const QVariant&) {
            if (self)
                self->reload();
        });
    });
}
