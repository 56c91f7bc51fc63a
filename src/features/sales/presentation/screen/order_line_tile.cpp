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

    QPointer<CurrentOrderController> order = context.order;
    if (!usesStepper(line)) {
        QPushButton* remove = button(AppIcon::deleteBin, QStringLiteral("removeLineButton"), this);
        connect(remove, &QPushButton::clicked, this, [order, line] {
            if (order)
                order->removeItem(line);
        });
        row->addWidget(remove);
        return;
    }
    const bool lastUnit = line.quantity < 2;
    QPushButton* less = button(lastUnit ? AppIcon::deleteBin : AppIcon::remove,
                               lastUnit ? QStringLiteral("decrementDeletesButton") : QStringLiteral("decrementButton"),
                               this);
    auto* quantity = new QLabel(QString::number(line.quantity), this);
    quantity->setObjectName(QStringLiteral("lineQuantity"));
    QPushButton* more = button(AppIcon::add, QStringLiteral("incrementButton"), this);
    connect(less, &QPushButton::clicked, this, [order, line] {
        if (order)
            order->decrementItem(line);
    });
    connect(more, &QPushButton::clicked, this, [order, line] {
        if (order)
            order->incrementItem(line);
    });
    row->addWidget(less);
    row->addWidget(quantity);
    row->addWidget(more);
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDetail();
}

void OrderLineTile::openDetail()
{
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    QPointer<CurrentOrderController> order = m_context.order;
    const qsizetype index = m_index;
    router->push(AppRoutes::productDetailLocation(true), QVariant::fromValue(m_line), order.data(),
                 [order, index](const QVariant& result) {
                     if (const auto line = RouteRequest::valueAs<OrderItem>(result); line && order)
                         order->replaceItem(*line, index);
                 });
}
