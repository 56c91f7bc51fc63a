/*
 * Shows one editable line of the order, with either a delete button or a stepper, a choice made
 * once at construction by usesStepper(). The buttons hand the line to the order controller and
 * change nothing on the tile; a changed line comes back through setLine(), which is meant for
 * lines that canShow() accepts. A tap on the tile opens the product detail, and the line it
 * returns replaces the one at m_index, so setIndex() has to follow moves in the list.
 */
#include "features/sales/presentation/screen/order_line_tile.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/order_line_texts.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(AppIcon icon, const QString& objectName, QWidget* parent)
{
    auto* view = new QPushButton(parent);
    setIconGlyph(view, icon, 24);
    view->setObjectName(objectName);
    view->setFlat(true);
    view->setFixedSize(48, 48);
    return view;
}

} // namespace

OrderLineTile::OrderLineTile(const SaleScreenContext& context, const OrderItem& line, qsizetype index,
                             QWidget* parent)
    : QFrame(parent), m_context(context), m_line(line), m_index(index)
{
    setObjectName(QStringLiteral("orderLineTile"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    auto* texts = new QVBoxLayout;
    addOrderLineLabels(texts, OrderLineTexts::of(line));
    row->addLayout(texts, 1);
    // Now that the labels are children of the tile.
    m_amount = findChild<QLabel*>(QStringLiteral("lineAmount"));

    // On this path m_less and m_quantity stay null, which is how setLine() knows that there is no
    // quantity to update.
    if (!usesStepper(line)) {
        QPushButton* remove = button(AppIcon::deleteBin, QStringLiteral("removeLineButton"), this);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (m_context.order)
                m_context.order->removeItem(m_line);
        });
        row->addWidget(remove);
        return;
    }
    m_less = button(AppIcon::remove, QStringLiteral("decrementButton"), this);
    m_quantity = new QLabel(this);
    m_quantity->setObjectName(QStringLiteral("lineQuantity"));
    QPushButton* more = button(AppIcon::add, QStringLiteral("incrementButton"), this);
    // m_line is read at the click, so after setLine() the buttons send the newest line and not the
    // one the tile was built with.
    connect(m_less, &QPushButton::clicked, this, [this] {
        if (m_context.order)
            m_context.order->decrementItem(m_line);
    });
    connect(more, &QPushButton::clicked, this, [this] {
        if (m_context.order)
            m_context.order->incrementItem(m_line);
    });
    row->addWidget(m_less);
    row->addWidget(m_quantity);
    row->addWidget(more);
    showQuantity();
}

bool OrderLineTile::canShow(const OrderItem& line) const
{
    // The controls are fixed at construction, so a line that needs the other kind cannot be shown
    // here.
    if (usesStepper(line) != usesStepper(m_line) || line.isReadOnly)
        return false;
    // The amount is left out of the comparison because setLine() can change it: going from 2 to 3
    // units keeps the tile, a new comment does not.
    const OrderLineTexts shown = OrderLineTexts::of(m_line);
    const OrderLineTexts next = OrderLineTexts::of(line);
    return shown.title == next.title && shown.modifiers == next.modifiers && shown.comments == next.comments;
}

void OrderLineTile::setLine(const OrderItem& line)
{
    m_line = line;
    m_amount->setText(OrderLineTexts::of(line).amount);
    if (m_quantity)
        showQuantity();
}

void OrderLineTile::showQuantity()
{
    const bool lastUnit = m_line.quantity < 2;
    m_quantity->setText(QString::number(m_line.quantity));
    // The object name records which icon the button has, so both must change together. Going from
    // 3 to 2 returns here; going from 2 to 1 swaps in the bin, and going back to 2 restores the
    // minus.
    if (lastUnit == (m_less->objectName() == QStringLiteral("decrementDeletesButton")))
        return;
    setIconGlyph(m_less, lastUnit ? AppIcon::deleteBin : AppIcon::remove, 24);
    m_less->setObjectName(lastUnit ? QStringLiteral("decrementDeletesButton") : QStringLiteral("decrementButton"));
}

bool OrderLineTile::usesStepper(const OrderItem& line)
{
    return !line.hasVariant && line.articleModifiers.isEmpty() && !line.hasVariablePrice
           && line.saleFor == QStringLiteral("UNIT");
}

void OrderLineTile::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the release that makes the tap comes here.
    event->accept();
}

void OrderLineTile::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The release reaches the pressed tile even when the pointer has left it, so a press dragged
    // outside is ruled out by position.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDetail();
}

void OrderLineTile::openDetail()
{
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    // The index is copied as it is at the tap and the tile is not captured, so the result can
    // still reach the order after the tile has been replaced.
    QPointer<CurrentOrderController> order = m_context.order;
    const qsizetype index = m_index;
    router->push(AppRoutes::productDetailLocation(true), QVariant::fromValue(m_line), order.data(),
                 [order, index](const QVariant& result) {
                     if (const auto line = RouteRequest::valueAs<OrderItem>(result); line && order)
                         order->replaceItem(*line, index);
                 });
}
