/*
 * Builds a sort button with its menu, a search box and a two-page stack that holds an endless
 * progress bar and the ticket list. What the user does here leaves as signals, searchChanged and
 * orderChosen, and changes nothing in the panel's own data. The answer comes back through render,
 * which takes the check mark and the visible page from the state it is given.
 */
#include "features/tickets/presentation/open_tickets/open_tickets_list_panel.h"

#include "features/tickets/presentation/open_tickets/open_tickets_list.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/search_field.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives both the order of the menu entries and their index: render compares kOrders[i] with the
// action at i, so m_orderActions must be filled from this array, one action per entry and in the
// same order.
constexpr TicketsTableOrder kOrders[] = {TicketsTableOrder::name, TicketsTableOrder::employee,
                                         TicketsTableOrder::amount, TicketsTableOrder::time};

} // namespace

OpenTicketsListPanel::OpenTicketsListPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("openTicketsListPanel"));
    m_sortButton = new QToolButton(this);
    m_sortButton->setObjectName(QStringLiteral("ticketsSortButton"));
    setIconGlyph(m_sortButton, AppIcon::swapVert, 24);
    m_sortButton->setMinimumSize(48, 48);
    m_sortButton->setAutoRaise(true);
    m_sortButton->setToolTip(QStringLiteral("Ordenar Por"));
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    m_sortMenu = new QMenu(m_sortButton);
    m_sortMenu->setObjectName(QStringLiteral("ticketsSortMenu"));
    QAction* title = m_sortMenu->addAction(QStringLiteral("Ordenar Por"));
    title->setEnabled(false);
    // A QActionGroup is exclusive by default, so checking one order unchecks the previous one. The
    // disabled title stays outside the group.
    auto* group = new QActionGroup(m_sortMenu);
    for (const TicketsTableOrder order : kOrders) {
        QAction* action = m_sortMenu->addAction(label(order));
        action->setObjectName(QStringLiteral("sortBy_") + enumName(order));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, order] { Q_EMIT orderChosen(order); });
        m_orderActions.append(action);
    }
    m_sortButton->setMenu(m_sortMenu);

    auto* search = new SearchField([this](const QString& text) { Q_EMIT searchChanged(text); });
    search->setParent(this);
    search->setObjectName(QStringLiteral("ticketsSearchField"));

    auto* row = new QHBoxLayout;
    row->addWidget(m_sortButton);
    row->addWidget(search, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);

    m_area = new QStackedWidget(this);
    auto* progressPage = new QWidget;
    auto* progress = new QProgressBar(progressPage);
    progress->setObjectName(QStringLiteral("ticketsProgress"));
    // With minimum and maximum both 0, QProgressBar shows a running busy animation instead of a
    // percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(160);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_list = new OpenTicketsList;
    // The order of these two calls fixes the page indexes render uses: 0 for the progress, 1 for
    // the list.
    m_area->addWidget(progressPage);
    m_area->addWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(divider);
    layout->addWidget(m_area, 1);
}

void OpenTicketsListPanel::render(const OpenTicketsState& state, const Employee& employee, const QDateTime& now)
{
    // setChecked does not emit triggered, so showing the state's order here does not send
    // orderChosen back.
    for (qsizetype i = 0; i < m_orderActions.size(); ++i)
        m_orderActions.at(i)->setChecked(kOrders[i] == state.order);
    const bool busy = state.loadStatus == BlocDataStatus::loading || state.actionStatus == BlocDataStatus::loading;
    m_area->setCurrentIndex(busy ? 0 : 1);
    // While busy the hidden list keeps its former rows; the first render after the work ends
    // brings it up to date.
    if (!busy)
        m_list->render(state, employee, now);
}
