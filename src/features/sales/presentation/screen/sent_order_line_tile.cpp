/*
 * Shows one sent line with a pane that holds either a delete button or a busy bar. The pane opens
 * by the chevron button or by a horizontal drag, and its delete button leads through deleteLine()
 * to the permission question and then to a coroutine. That coroutine works on copies and not on
 * the tile, so the deletion and the word to the kitchen go on even if the tile is destroyed
 * meanwhile.
 */
#include "features/sales/presentation/screen/sent_order_line_tile.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/order_line_texts.h"
#include "ui/router/permission_ask.h"
#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How far a drag must go to open or close the pane.
constexpr int kSlideDistance = 40;

// Both parameters are taken by value: the coroutine is suspended during the request, when
// references to the caller's objects could already dangle.
QCoro::Task<void> deleteConfirmed(SaleScreenContext context, OrderItem line)
{
    // Guarded so that a controller destroyed during the wait is noticed afterwards.
    QPointer<CurrentOrderController> order = context.order;
    // The ticket, name and comment are copied before the request, because the order may hold other
    // values once it returns.
    const CurrentOrderState before = order->state();
    CancelledLinesOutcome outcome{.employeeName = before.ticket.employee.name,
                                  .comments = before.commentsInput.value(),
                                  .name = before.nameInput.value(),
                                  .ticket = before.ticket,
                                  .lines = {line.withCanceled(true)},
                                  .tpvName = context.prefs().tpv.name};
    auto removal = order->deleteSentItem(line.id);
    co_await std::move(removal);
    // Without a confirmed success the kitchen is told nothing.
    if (!order || order->state().deleteItemStatus != BlocDataStatus::success)
        co_return;
    const QList<OrderItem>& items = order->state().items;
    const bool gone = std::none_of(items.cbegin(), items.cend(),
                                   [&line](const OrderItem& item) { return item.isReadOnly && item.id == line.id; });
    if (gone && context.hooks.linesCancelled)
        context.hooks.linesCancelled(outcome);
}

} // namespace

SentOrderLineTile::SentOrderLineTile(const SaleScreenContext& context, const OrderItem& line, bool deleting,
                                     QWidget* parent)
    : QFrame(parent), m_context(context), m_line(line), m_pane(new QWidget(this))
{
    setObjectName(QStringLiteral("sentOrderLineTile"));
    auto* row = new QHBoxLayout(this);
    auto* texts = new QVBoxLayout;
    const OrderLineTexts lineTexts = OrderLineTexts::of(line);
    addOrderLineLabels(texts, lineTexts);
    row->addLayout(texts, 1);
    auto* quantity = new QLabel(lineTexts.quantity, this);
    quantity->setObjectName(QStringLiteral("sentLineQuantity"));
    QFont bold = quantity->font();
    bold.setBold(true);
    quantity->setFont(bold);
    row->addWidget(quantity);

    auto* slide = new QToolButton(this);
    slide->setObjectName(QStringLiteral("sentLineSlideButton"));
    setIconGlyph(slide, AppIcon::chevronLeft, 24);
    slide->setMinimumSize(48, 48);
    slide->setAutoRaise(true);
    connect(slide, &QToolButton::clicked, this, [this] { setPaneOpen(!isPaneOpen()); });
    row->addWidget(slide);

    auto* paneLayout = new QHBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    auto* progress = new QProgressBar(m_pane);
    progress->setObjectName(QStringLiteral("sentLineDeleting"));
    // An empty range makes Qt show a busy bar without a percentage.
    progress->setRange(0, 0);
    m_deleting = progress;
    paneLayout->addWidget(progress);
    auto* remove = new QPushButton(iconFromGlyph(AppIcon::deleteBin, QColor(0xF44336), 24), QStringLiteral("Eliminar"), m_pane);
    remove->setMinimumHeight(48);
    remove->setObjectName(QStringLiteral("deleteSentLineButton"));
    remove->setStyleSheet(QStringLiteral("color: #F44336;"));
    connect(remove, &QPushButton::clicked, this, [this] {
        // Closed first, so the pane is not left open if the permission is refused.
        setPaneOpen(false);
        deleteLine(this, m_context, m_line);
    });
    m_delete = remove;
    paneLayout->addWidget(remove);
    row->addWidget(m_pane, 1);
    // Gives the pane its first state: closed, unless a deletion is running.
    setDeleting(deleting);
}

void SentOrderLineTile::setDeleting(bool deleting)
{
    m_deleting->setVisible(deleting);
    m_delete->setVisible(!deleting);
    // The end of a deletion also closes a pane that was opened by hand.
    m_pane->setVisible(deleting);
}

void SentOrderLineTile::setPaneOpen(bool open)
{
    m_pane->setVisible(open);
}

bool SentOrderLineTile::isPaneOpen() const
{
    // Asks for the pane's own flag, as isVisible() would also be false while a parent is not
    // shown.
    return !m_pane->isHidden();
}

void SentOrderLineTile::deleteLine(QWidget* from, const SaleScreenContext& context, const OrderItem& line)
{
    // The context and line are copied into the callback, which may run after the tile has gone.
    askPermission(from, context.employee(), RolePermission::deleteOpenTicketItems,
                  [context, line] { deleteConfirmed(context, line); });
}

void SentOrderLineTile::mousePressEvent(QMouseEvent* event)
{
    m_pressX = int(event->position().x());
    // Taken, so that the release that ends the slide comes here.
    event->accept();
}

void SentOrderLineTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Negative means a drag to the left. From 200 to 150 gives -50 and opens the pane, from 200 to
    // 170 gives -30 and changes nothing, and exactly 40 either way is enough.
    const int moved = int(event->position().x()) - m_pressX;
    if (moved <= -kSlideDistance)
        setPaneOpen(true);
    else if (moved >= kSlideDistance)
        setPaneOpen(false);
    QFrame::mouseReleaseEvent(event);
}
