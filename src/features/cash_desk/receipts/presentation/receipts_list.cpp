/*
 * Shows the controller's state as one of three stacked pages: a spinner, a text for an empty list,
 * or the scrolling day sections. Each state change runs render, which compares the groups with
 * m_shown, the groups the widgets stand for, and builds only what is new when it can.
 * m_sectionWidgets runs parallel to m_shown, one widget per group. Reaching the end of the list,
 * or a list too short to scroll, asks the controller for the next page, whose arrival comes back
 * through render.
 */
#include "features/cash_desk/receipts/presentation/receipts_list.h"

#include "features/cash_desk/receipts/presentation/receipt_tile.h"
#include "features/cash_desk/receipts/presentation/receipts_controller.h"
#include "ui/theme/breakpoints.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/search_field.h"
#include "ui/widgets/touch_scrolling.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QProgressBar* spinner(const QString& objectName, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    // An empty range makes Qt show a busy bar without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(160);
    return bar;
}

QFont headerFont(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

// The shown groups are still there, each possibly with more receipts, and
// maybe more groups after them: what a further page does.
bool extends(const QList<ReceiptsDayGroup>& shown, const QList<ReceiptsDayGroup>& next)
{
    if (next.size() < shown.size())
        return false;
    // Compares each shown group with the start of its successor. Monday with receipts 1, 2
    // followed by Monday with 1, 2, 3 and a new Sunday passes; Monday with 3, 1, 2 does not, since
    // new tiles can only go at the end.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const ReceiptsDayGroup& before = shown[i];
        const ReceiptsDayGroup& after = next[i];
        if (before.date != after.date || after.receipts.size() < before.receipts.size()
            || after.receipts.mid(0, before.receipts.size()) != before.receipts)
            return false;
    }
    return true;
}

} // namespace

ReceiptsList::ReceiptsList(ReceiptsController* controller, qint64 restaurantId, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_restaurantId(restaurantId)
{
    setObjectName(QStringLiteral("receiptsList"));
    // The box filters nothing yet.
    auto* search = new SearchField({}, false, std::nullopt, this);
    search->setObjectName(QStringLiteral("receiptsSearchField"));

    m_content = new QStackedWidget(this);
    auto* progressPage = new QWidget(m_content);
    auto* progressLayout = new QVBoxLayout(progressPage);
    m_progress = spinner(QStringLiteral("receiptsProgress"), progressPage);
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);

    m_empty = new QLabel(QStringLiteral("No se han realizado ventas"), m_content);
    m_empty->setObjectName(QStringLiteral("receiptsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("receiptsScroll"));
    m_scroll->setWidgetResizable(true);
    TouchScrolling::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sectionsHost = new QWidget;
    auto* hostLayout = new QVBoxLayout(m_sectionsHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    // The sections have a layout of their own, so that appending one puts it above the spinner for
    // the next page and the final stretch.
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(0);
    hostLayout->addLayout(m_sections);
    m_nextProgress = spinner(QStringLiteral("receiptsNextProgress"), m_sectionsHost);
    hostLayout->addWidget(m_nextProgress, 0, Qt::AlignHCenter);
    hostLayout->addStretch(1);
    m_scroll->setWidget(m_sectionsHost);

    // A child of the viewport rather than of the scrolled widget, so it stays put while the
    // sections move. No layout manages it: placePinnedHeader sets its size and position.
    m_pinned = new QLabel(m_scroll->viewport());
    m_pinned->setObjectName(QStringLiteral("receiptsPinnedHeader"));
    m_pinned->setFont(headerFont(m_pinned->font()));
    m_pinned->setAutoFillBackground(true);
    m_pinned->setContentsMargins(12, 8, 12, 8);
    m_pinned->hide();

    m_content->addWidget(progressPage);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The box stands off the window's edges like every other field.
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(Spacing::medium, Spacing::small, Spacing::medium, Spacing::small);
    searchRow->addWidget(search);
    layout->addLayout(searchRow);
    layout->addWidget(m_content, 1);

    QScrollBar* bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ReceiptsList::onScrolled);
    // New content changes the range without moving the value, so the pinned header and the need
    // for another page are both checked here again.
    connect(bar, &QScrollBar::rangeChanged, this, &ReceiptsList::placePinnedHeader);
    connect(bar, &QScrollBar::rangeChanged, this, &ReceiptsList::fillView);
    // The list's new height reaches the scroll bar after the viewport hears
    // of it; the check waits for that.
    m_scroll->viewport()->installEventFilter(this);
    connect(controller, &ReceiptsController::stateChanged, this, &ReceiptsList::render);
    // The signal tells only of later changes; this shows the state the controller already has.
    render();
}

void ReceiptsList::render()
{
    if (!m_controller)
        return;
    const ReceiptsState& s = m_controller->state();
    // Only the visible page changes here. The sections and m_shown stay, so that the next render
    // can still compare against them.
    if (s.status == BlocDataStatus::loading) {
        m_content->setCurrentWidget(m_progress->parentWidget());
        return;
    }
    if (s.receiptsByDay.isEmpty()) {
        rebuild({});
        m_content->setCurrentWidget(m_empty);
        return;
    }
    // The tiles must exist before refreshSelection below, which is what marks the new ones.
    showGroups(s.receiptsByDay);
    m_nextProgress->setVisible(s.status == BlocDataStatus::loadingNext);
    m_content->setCurrentWidget(m_scroll);
    refreshSelection();
}

void ReceiptsList::showGroups(const QList<ReceiptsDayGroup>& groups)
{
    // A change of selection or status alone ends here, with no widget rebuilt.
    if (groups == m_shown)
        return;
    if (!extends(m_shown, groups)) {
        rebuild(groups);
        return;
    }
    // A further page: only what it added is built, so the list keeps its
    // place.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // addSection appends to m_sectionWidgets, so the new section gets index i and the two
        // lists stay aligned.
        QWidget* section = i < m_sectionWidgets.size() ? m_sectionWidgets[i] : addSection(groups[i].date);
        // The number of receipts that already have a tile. With 2 shown and 5 now in the group,
        // tiles are added for indexes 2, 3 and 4; a new group starts at 0.
        const qsizetype known = i < m_shown.size() ? m_shown[i].receipts.size() : 0;
        for (qsizetype r = known; r < groups[i].receipts.size(); ++r)
            addTile(section, groups[i].receipts[r]);
    }
    m_shown = groups;
}

void ReceiptsList::rebuild(const QList<ReceiptsDayGroup>& groups)
{
    // Deleting a section deletes its tiles as well, so m_tiles must be emptied along with it or it
    // would keep dangling pointers.
    qDeleteAll(m_sectionWidgets);
    m_sectionWidgets.clear();
    m_tiles.clear();
    m_shown.clear();
    for (const ReceiptsDayGroup& group : groups) {
        QWidget* section = addSection(group.date);
        for (const Receipt& receipt : group.receipts)
            addTile(section, receipt);
    }
    m_shown = groups;
    // Comes last because it reads both the new sections and m_shown.
    placePinnedHeader();
}

QWidget* ReceiptsList::addSection(const QString& date)
{
    auto* section = new QWidget(m_sectionsHost);
    section->setObjectName(QStringLiteral("receiptsDaySection"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QLabel(date, section);
    header->setObjectName(QStringLiteral("receiptsDayHeader"));
    header->setFont(headerFont(header->font()));
    header->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(header);
    m_sections->addWidget(section);
    m_sectionWidgets.append(section);
    return section;
}

void ReceiptsList::addTile(QWidget* section, const Receipt& receipt)
{
    auto* tile = new ReceiptTile(receipt, section);
    section->layout()->addWidget(tile);
    m_tiles.append(tile);
    connect(tile, &ReceiptTile::tapped, this, &ReceiptsList::receiptTapped);
}

void ReceiptsList::refreshSelection()
{
    if (!m_controller)
        return;
    const std::optional<Receipt>& selected = m_controller->state().selectedReceipt;
    // The mark is shown only in a wide window. Since the width decides, resizeEvent calls this
    // again, and a tile can gain or lose its mark without any change in the state.
    const bool wide = Breakpoints::isWiderThan(this, Breakpoints::medium);
    for (ReceiptTile* tile : m_tiles)
        tile->setSelected(wide && selected && tile->receipt() == *selected);
}

void ReceiptsList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshSelection();
    placePinnedHeader();
}

void ReceiptsList::onScrolled(int value)
{
    placePinnedHeader();
    // The controller itself ignores the call while a page loads or after
    // the last one.
    if (m_controller && value >= m_scroll->verticalScrollBar()->maximum()) {
        // The task is not awaited. A QCoro task starts at once and runs on after its Task object
        // is gone; the result arrives as a state change.
        QCoro::Task<void> loading = m_controller->loadNextReceiptsPage(m_restaurantId);
    }
}

// Only listens: the event goes on to the viewport as usual. The queued call runs from the event
// loop, after the current layout or resize step is over.
bool ReceiptsList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport()
        && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, &ReceiptsList::fillView, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// A list that cannot scroll never reaches its end by a finger: while what is
// loaded fits the view, the next page is asked for.
void ReceiptsList::fillView()
{
    // While another page of the stack is shown or the list is hidden, the scroll range does not
    // tell whether the receipts fill the view.
    if (!m_controller || m_content->currentWidget() != m_scroll || !m_scroll->isVisible())
        return;
    const ReceiptsState& s = m_controller->state();
    // Only a success leads to another request. After a failure this stops, so a failing server is
    // not asked over and over.
    if (s.status != BlocDataStatus::success || s.hasReachedEnd || s.receiptsByDay.isEmpty())
        return;
    // Something to scroll ends the filling. Otherwise the page asked for below changes the layout
    // and leads back here, until the list overflows or an empty page marks the end.
    if (m_scroll->verticalScrollBar()->maximum() > 0)
        return;
    QCoro::Task<void> loading = m_controller->loadNextReceiptsPage(m_restaurantId);
}

void ReceiptsList::placePinnedHeader()
{
    const int offset = m_scroll->verticalScrollBar()->value();
    qsizetype current = -1;
    // Finds the last section that starts at or above the top of the view. Section positions and
    // the scroll value are both measured from the top of the scrolled widget, so they compare
    // directly.
    for (qsizetype i = 0; i < m_sectionWidgets.size(); ++i) {
        if (m_sectionWidgets[i]->y() <= offset)
            current = i;
    }
    // At the top each header is in its place; below it, the current day's
    // header stays at the top until the next one pushes it out.
    if (current < 0 || offset <= m_sectionWidgets[current]->y()) {
        m_pinned->hide();
        return;
    }
    // value() gives an empty group when the index is out of range: while a further page is being
    // added, m_sectionWidgets can be ahead of m_shown.
    m_pinned->setText(m_shown.value(current).date);
    m_pinned->resize(m_scroll->viewport()->width(), m_pinned->sizeHint().height());
    int top = 0;
    // The next section pushes the header up once less than the header's height is left between
    // them. With a height of 30 and the next section at 500, an offset of 400 gives min(0, 70) =
    // 0, and an offset of 480 gives min(0, -10) = -10.
    if (current + 1 < m_sectionWidgets.size())
        top = std::min(0, m_sectionWidgets[current + 1]->y() - offset - m_pinned->height());
    m_pinned->move(0, top);
    m_pinned->show();
    // The scrolled widget is a sibling in the same viewport and would otherwise be able to cover
    // the header.
    m_pinned->raise();
}
