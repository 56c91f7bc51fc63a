/*
 * Lets the operator pick one destination among the open tickets and start the move. A click on a
 * row or on the button only calls the controller; what the widgets show comes back through
 * stateChanged(), which runs on every state and once at construction. The outcome is shown as a
 * snack bar and passed on as a signal to the page around the view.
 */
#include "features/tickets/presentation/combine_tickets/combine_tickets_view.h"

#include "features/tickets/presentation/combine_tickets/combine_tickets_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

CombineTicketsView::CombineTicketsView(std::shared_ptr<CombineTicketsController> controller, QList<qint64> ticketIds,
                                       QList<Ticket> openTickets, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_ticketIds(std::move(ticketIds))
{
    setObjectName(QStringLiteral("combineTicketsView"));
    // A ticket cannot be its own destination, so the ones being moved are dropped here. With
    // tickets 1, 2 and 3 open and 2 being moved, the rows are 1 and 3.
    for (const Ticket& ticket : openTickets) {
        if (!m_ticketIds.contains(ticket.id))
            m_targets.append(ticket);
    }
    auto* heading = new QLabel(QStringLiteral("Tickets abiertos:"), this);
    heading->setObjectName(QStringLiteral("openTicketsHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* rowsBox = new QWidget;
    auto* rows = new QVBoxLayout(rowsBox);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (const Ticket& ticket : m_targets) {
        auto* row = new QRadioButton(ticket.name, rowsBox);
        row->setObjectName(QStringLiteral("targetRow%1").arg(ticket.id));
        m_group->addButton(row);
        // The lambda keeps its own copy of the ticket, since the loop variable is gone by the time
        // of the click. clicked comes from the operator only, so the setChecked() calls in
        // stateChanged() do not choose a target again.
        connect(row, &QRadioButton::clicked, this, [this, ticket] { m_controller->chooseTarget(ticket); });
        rows->addWidget(row, 0, Qt::AlignLeft);
    }
    rows->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("targetsList"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rowsBox);

    m_move = new QPushButton(QStringLiteral("Mover ticket"), this);
    m_move->setObjectName(QStringLiteral("moveTicketButton"));
    m_move->setProperty("posRole", QStringLiteral("filledButton"));
    m_move->setAutoDefault(false);
    // While the move runs neither the destination nor the press may change.
    m_hold = new RequestHold(this);
    m_progress = m_hold->makeIndicator(this, QStringLiteral("moveProgress"));
    m_hold->guard({scroll, m_move});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 20);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_move);
    layout->addWidget(m_progress);

    connect(m_move, &QPushButton::clicked, this, [this] { m_controller->combine(m_ticketIds); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &CombineTicketsView::stateChanged);
    // Applies the state the controller already has; without this call the button would not follow
    // the missing target until the first change.
    stateChanged();
}

CombineTicketsView::~CombineTicketsView()
{
    m_controller->close();
}

void CombineTicketsView::stateChanged()
{
    // A copy, so that the values stay the same while the slots of the signals emitted below run.
    const CombineTicketsState s = m_controller->state();
    const bool moving = s.status == BlocDataStatus::loading;
    m_hold->setHeld(moving);
    m_move->setVisible(!moving);
    m_hold->setEnabledAfter(m_move, s.targetTicket.has_value());
    const QList<QAbstractButton*> rows = m_group->buttons(); // in the order of m_targets
    // Row i stands for m_targets[i], which holds because the constructor adds one button per
    // target in that order. The whole ticket is compared, not just its id; without a target no row
    // matches.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows.at(i)->setChecked(s.targetTicket && *s.targetTicket == m_targets.at(i));
    if (s.status == BlocDataStatus::failure) {
        hideCurrentSnackBar(this);
        showSnackBar(this, buildErrorSnackBar(this, s.message));
        // The screen that opened the page reads its tickets again.
        if (s.ticketsGone)
            Q_EMIT ticketsGone();
    }
    // The message is shown before moved() goes out, because the page answers that signal by
    // closing itself.
    if (s.status == BlocDataStatus::success) {
        hideCurrentSnackBar(this);
        showSnackBar(this, buildSuccessSnackBar(this, QStringLiteral("Ticket movido correctamente")));
        Q_EMIT moved();
    }
}
