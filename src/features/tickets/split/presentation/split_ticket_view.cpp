/*
 * Shows the split editor and keeps its columns in step with the controller's state. A stateChanged
 * signal updates the save controls, then renderColumns compares the new input with m_shown and
 * either does nothing, refreshes the existing row or builds a new one. Both ways out, a successful
 * save and a confirmed back, end in leave, which closes the page once.
 */
#include "features/tickets/split/presentation/split_ticket_view.h"

#include "features/tickets/split/presentation/discard_changes_dialog.h"
#include "features/tickets/split/presentation/edit_split_ticket_dialog.h"
#include "features/tickets/split/presentation/split_ticket_column.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/page_result.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

SplitTicketView::SplitTicketView(std::shared_ptr<SplitTicketController> controller, qint64 ticketId,
                                 QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_ticketId(ticketId)
{
    setObjectName(QStringLiteral("splitTicketView"));
    auto* appBar = new AppBar(QString(), this);
    // The app bar must not close the page by itself: its back button raises backRequested, which
    // requestLeave answers.
    appBar->setPopsRoute(false);
    m_save = new QPushButton(QStringLiteral("GUARDAR"), appBar);
    m_save->setObjectName(QStringLiteral("splitSaveButton"));
    m_save->setProperty("posRole", QStringLiteral("textButton"));
    m_hold = new RequestHold(this);
    m_saving = m_hold->makeIndicator(appBar, QStringLiteral("splitSaveProgress"));
    m_saving->setMaximumWidth(96);
    appBar->addAction(m_save);
    appBar->addAction(m_saving);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("splitColumnsScroll"));
    m_scroll->setWidgetResizable(true);
    TouchScrolling::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_scroll, 1);
    // While the split is saved its drafts hold still, and the page stays.
    m_hold->guard({appBar->backButton(), m_save, m_scroll});

    connect(appBar, &AppBar::backRequested, this, &SplitTicketView::requestLeave);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_controller->state().saveStatus != BlocDataStatus::loading)
            m_controller->saveSplit(m_ticketId);
    });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &SplitTicketView::stateChanged);
    // The first render also fills m_shown, so unless the state changes meanwhile, the stateChanged
    // call queued below leaves the columns alone and only shows the error.
    renderColumns();
    // A refusal known from the start (lines not saved yet) is told at once.
    if (m_controller->state().saveStatus == BlocDataStatus::failure)
        QMetaObject::invokeMethod(this, &SplitTicketView::stateChanged, Qt::QueuedConnection);
}

void SplitTicketView::stateChanged()
{
    const SplitTicketState& state = m_controller->state();
    const bool busy = state.saveStatus == BlocDataStatus::loading;
    m_hold->setHeld(busy);
    m_save->setVisible(!busy);
    renderColumns();
    if (state.saveStatus == BlocDataStatus::success) {
        // An earlier failure's bar does not outlive the save that followed.
        hideCurrentSnackBar(this);
        leave(true);
        return;
    }
    if (state.saveStatus == BlocDataStatus::failure)
        showSnackBar(this, buildErrorSnackBar(this, state.message));
}

void SplitTicketView::renderColumns()
{
    const SplitTicketState& state = m_controller->state();
    ColumnsInput input{.tickets = state.tickets,
                       .selected = state.selectedItems,
                       .busy = state.saveStatus == BlocDataStatus::loading,
                       .created = state.createdTickets};
    if (m_shown == input)
        return;
    // Tiles learn whether they react only when they are built, so a change of busy or created
    // needs the whole row anew. So does a smaller number of drafts, since updateColumns can
    // replace and append columns but not remove them.
    if (m_shown && m_row && m_shown->busy == input.busy && m_shown->created == input.created
        && m_shown->tickets.size() <= input.tickets.size()) {
        updateColumns(*m_shown, input);
        // Must follow updateColumns, which compares against the old value through a reference to
        // m_shown. Stored earlier, the drafts would look unchanged and keep their old columns.
        m_shown = input;
        return;
    }
    m_shown = input;
    // Read before the old row is taken, because the bar's range, and with it its value, follows
    // the content.
    const int scrolled = m_scroll->horizontalScrollBar()->value();
    // The old row may hold the button whose press brought this state: it
    // leaves the window now and is deleted once the press is over.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("splitColumnsRow"));
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_columns.clear();
    for (const SplitTicketDraft& draft : state.tickets) {
        m_columns.append(makeColumn(draft));
        row->addWidget(m_columns.last());
    }
    row->addStretch();
    m_scroll->setWidget(m_row);
    sizeColumns();
    m_scroll->horizontalScrollBar()->setValue(scrolled);
}

SplitTicketColumn* SplitTicketView::makeColumn(const SplitTicketDraft& draft)
{
    QPointer<SplitTicketView> self(this);
    auto edit = [self](int number) {
        if (self)
            EditSplitTicketDialog::open(self, *self->m_controller, number);
    };
    // The row is the parent, so m_row must exist before a column is made; sizeColumns later finds
    // the columns as its direct children.
    return new SplitTicketColumn(draft, *m_controller, edit, m_row);
}

void SplitTicketView::updateColumns(const ColumnsInput& shown, const ColumnsInput& input)
{
    auto* row = static_cast<QHBoxLayout*>(m_row->layout());
    for (qsizetype i = 0; i < input.tickets.size(); ++i) {
        // Column i belongs to draft i. With drafts A and B shown and A, a changed B and a new C
        // coming in, A only gets its ticks, B's column is replaced and C's is appended.
        if (i < shown.tickets.size() && shown.tickets.at(i) == input.tickets.at(i)) {
            m_columns.at(i)->showSelection(*m_controller);
            continue;
        }
        SplitTicketColumn* column = makeColumn(input.tickets.at(i));
        if (i < m_columns.size()) {
            SplitTicketColumn* old = std::exchange(m_columns[i], column);
            row->replaceWidget(old, column);
            // It may hold the button whose press brought this state.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        } else {
            m_columns.append(column);
            // The row's last entry is its stretch: with two columns count() is 3, and the new
            // column goes in at 2, just before it.
            row->insertWidget(row->count() - 1, column);
        }
    }
    sizeColumns();
}

void SplitTicketView::sizeColumns()
{
    if (!m_row)
        return;
    // Without a parent the view is its own window, so widths set at construction are provisional
    // until resizeEvent runs inside the real window.
    const int windowWidth = window()->width();
    // Rounded down to whole pixels: a share of 0.5 in a window 1023 wide would give 511.
    const int width = int(std::floor(windowWidth * SplitTicketColumn::widthShare(windowWidth)));
    for (SplitTicketColumn* column : m_row->findChildren<SplitTicketColumn*>(QString(), Qt::FindDirectChildrenOnly))
        column->setFixedWidth(width);
}

void SplitTicketView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void SplitTicketView::requestLeave()
{
    if (m_closing || m_controller->state().saveStatus == BlocDataStatus::loading)
        return;
    QPointer<SplitTicketView> self(this);
    // The state is read inside the callback, so the result reflects the moment of the answer and
    // not that of the question. The view may be gone by then, hence the guarded pointer.
    DiscardChangesDialog::ask(this, this, [self] {
        if (!self)
            return;
        // Tickets already made on the back office changed the ticket: the
        // sale screen must read it again, so leaving then counts as done.
        const SplitTicketState& state = self->m_controller->state();
        if (state.createdTickets.isEmpty() && !state.backOfficeChanged)
            self->leave(QVariant());
        else
            self->leave(true);
    });
}

void SplitTicketView::leave(const QVariant& result)
{
    if (m_closing)
        return;
    // Set before closing, so that a second success signal or a further back press cannot close the
    // page twice.
    m_closing = true;
    closePageWithResult(this, result);
}
