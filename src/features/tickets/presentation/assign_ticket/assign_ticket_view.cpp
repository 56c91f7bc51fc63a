/*
 * Builds the assign page's content: an app bar with the transfer button, a search field and a list
 * of employees as radio buttons. Input goes to the controller, and each change of its state comes
 * back through stateChanged, which sets the widgets and rebuilds the rows. The choice is kept in
 * the controller's state and not in the buttons. RequestHold blocks the controls while a hand-over
 * runs.
 */
#include "features/tickets/presentation/assign_ticket/assign_ticket_view.h"

#include "features/tickets/presentation/assign_ticket/assign_ticket_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/search_field.h"
#include "ui/widgets/touch_scrolling.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QProgressBar* busyBar(const QString& name, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // An equal minimum and maximum makes Qt show a moving busy bar with no percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(120);
    return bar;
}

} // namespace

AssignTicketView::AssignTicketView(std::shared_ptr<AssignTicketController> controller, QList<qint64> ticketIds,
                                   QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_ticketIds(std::move(ticketIds))
{
    setObjectName(QStringLiteral("assignTicketView"));
    auto* appBar = new AppBar(kTitle, this);
    // The bar must not leave the route by itself: its back signal is forwarded below, and the page
    // does the pop.
    appBar->setPopsRoute(false);
    m_transfer = new QPushButton(QStringLiteral("TRANSFERIR"), appBar);
    m_transfer->setObjectName(QStringLiteral("transferButton"));
    m_transfer->setProperty("posRole", QStringLiteral("textButton"));
    m_transfer->setAutoDefault(false);
    m_transferProgress = busyBar(QStringLiteral("transferProgress"), appBar);
    appBar->addAction(m_transfer);
    appBar->addAction(m_transferProgress);

    // loadEmployees sets the transfer status back to initial, so a search during a hand-over would
    // release the hold and let a second transfer start.
    m_search = new SearchField([this](const QString& text) {
        // No search while a hand-over runs.
        if (m_controller->state().transferStatus != BlocDataStatus::loading)
            m_controller->loadEmployees(text);
    });
    m_search->setParent(this);
    m_search->setObjectName(QStringLiteral("employeeSearchField"));

    m_area = new QStackedWidget(this);
    auto* progressPage = new QWidget;
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(busyBar(QStringLiteral("employeesProgress"), progressPage), 0, Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("employeesList"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    m_rowsBox = new QWidget;
    m_rows = new QVBoxLayout(m_rowsBox);
    scroll->setWidget(m_rowsBox);
    // The order fixes the indexes used in stateChanged: 0 is the progress page, 1 the list. Adding
    // the pages also gives these parentless widgets to the stack.
    m_area->addWidget(progressPage);
    m_area->addWidget(scroll);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 0, 20, 20);
    body->addWidget(m_search);
    body->addWidget(m_area, 1);
    layout->addLayout(body, 1);

    // While the hand-over runs nothing may change it or send it again, and its
    // outcome must reach the screen that asked: the page cannot be left.
    m_hold = new RequestHold(this);
    m_hold->addIndicator(m_transferProgress);
    m_hold->guard({appBar->backButton(), m_transfer, m_search, m_area});

    connect(appBar, &AppBar::backRequested, this, &AssignTicketView::backRequested);
    connect(m_transfer, &QPushButton::clicked, this, [this] {
        // The employee is read at the moment of the click, so the latest choice is the one sent.
        m_controller->transfer(m_ticketIds, m_controller->state().selectedEmployee.id);
    });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &AssignTicketView::stateChanged);
    // No signal has arrived yet, so the current state is applied by hand. The group, the rows
    // layout and the hold must exist by now.
    rebuildRows();
    stateChanged();
}

AssignTicketView::~AssignTicketView()
{
    // The view holds only a shared handle, and dropping it need not destroy the controller, so it
    // is closed explicitly.
    m_controller->close();
}

void AssignTicketView::stateChanged()
{
    // Taken as a copy, so that the checks below see one steady state even if a handler changes the
    // controller meanwhile.
    const AssignTicketState s = m_controller->state();
    const bool transferring = s.transferStatus == BlocDataStatus::loading;
    m_hold->setHeld(transferring);
    m_transfer->setVisible(!transferring);
    // Nobody chosen, nothing to send.
    m_hold->setEnabledAfter(m_transfer, s.hasEmployee());
    // Only a running load shows the progress page; a failed one goes back to the list with the
    // employees it had.
    m_area->setCurrentIndex(s.loadStatus == BlocDataStatus::loading ? 0 : 1);
    rebuildRows();
    // This runs at every state change, so the current message is hidden first and a repeated
    // failure replaces it instead of adding another.
    if (s.transferStatus == BlocDataStatus::failure) {
        hideCurrentSnackBar(this);
        showSnackBar(this, buildErrorSnackBar(this, s.message));
    }
    // Emitted last, because the page may close in response. It is sent at each change made while
    // the status is success, and the page acts on the first.
    if (s.transferStatus == BlocDataStatus::success)
        Q_EMIT transferred();
}

void AssignTicketView::rebuildRows()
{
    const AssignTicketState& s = m_controller->state();
    // The rows go once the event that changed the state is over.
    for (QAbstractButton* old : m_group->buttons()) {
        m_group->removeButton(old);
        // Deletion is deferred because the click being handled may come from one of these rows.
        // Hiding keeps the old row from showing beside the new ones until then.
        old->hide();
        old->deleteLater();
    }
    // Deleting a layout item does not delete its widget; the rows are handled above. The loop also
    // removes the stretch added at the end.
    while (QLayoutItem* item = m_rows->takeAt(0))
        delete item;
    for (const Employee& employee : s.employees) {
        auto* row = new QRadioButton(employee.name, m_rowsBox);
        row->setObjectName(QStringLiteral("employeeRow%1").arg(employee.id));
        // Restores the mark from the state. If a search leaves out the chosen employee, no row is
        // marked, but the choice stands and can still be sent.
        row->setChecked(employee == s.selectedEmployee);
        m_group->addButton(row);
        // The employee is captured by copy, as the list it comes from is replaced by the next
        // search. The clicked signal is not raised by setChecked, so rebuilding does not select
        // anyone.
        connect(row, &QRadioButton::clicked, this, [this, employee] { m_controller->selectEmployee(employee); });
        m_rows->addWidget(row, 0, Qt::AlignLeft);
    }
    // Takes up the spare height, so that a short list stays at the top.
    m_rows->addStretch();
}
