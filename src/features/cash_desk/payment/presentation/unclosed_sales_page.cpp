/*
 * Shows the unclosed sales as cards and passes the cashier's clicks to the controller. Nothing is
 * updated by the click itself: every change of state comes back through react(), which announces
 * what is new, shows the banners and then has render() rebuild all the cards. The closed sales and
 * kitchen orders in the state are lists that grow, and the page counts how far it has told them,
 * so repeated state changes do not announce an entry twice.
 */
#include "features/cash_desk/payment/presentation/unclosed_sales_page.h"

#include "core/formats/date_format.h"
#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "features/cash_desk/payment/presentation/payment_state.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_controller.h"
#include "ui/messages/top_banner.h"
#include "ui/router/app_router.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/touch_scrolling.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace {

QString countText(qsizetype count)
{
    // Only 1 takes the singular: 0 gives "0 ventas sin cerrar" and 3 gives "3 ventas sin cerrar".
    return count == 1 ? QStringLiteral("1 venta sin cerrar") : QStringLiteral("%1 ventas sin cerrar").arg(count);
}

QString lineText(const OrderItem& line)
{
    // Lines sold by unit show quantity, all others quantityToDispatch. The price is printed as the
    // line holds it, not multiplied here: a unit line with quantity 2 reads name, " x 2", then
    // that price.
    const QString quantity = line.saleFor == QStringLiteral("UNIT") ? QString::number(line.quantity)
                                                                   : QString::number(line.quantityToDispatch);
    return line.name + QStringLiteral(" x ") + quantity + QStringLiteral("   ") + formatMoney(line.price);
}

QLabel* text(QWidget* parent, const QString& value, const QString& name = {})
{
    auto* label = new QLabel(value, parent);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace

UnclosedSalesPage::UnclosedSalesPage(std::shared_ptr<UnclosedSalesController> controller, PaymentPageHooks hooks,
                                     QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_announcer(std::move(hooks))
{
    setObjectName(QStringLiteral("unclosedSalesPage"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* back = new BackButton(this);
    m_back = back;
    back->setObjectName(QStringLiteral("unclosedSalesBack"));
    connect(back, &BackButton::clicked, this, [this] {
        // The router is looked up at the click, and without one the button does nothing.
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    header->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Ventas sin cerrar"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    header->addWidget(title, 1);
    m_count = text(this, QString(), QStringLiteral("unclosedSalesCount"));
    header->addWidget(m_count);
    column->addLayout(header);
    column->addWidget(text(this,
                           QStringLiteral("Ventas cobradas que el back office no cerró. Sus pagos se cuentan en el "
                                          "cierre de turno cuando la venta se cierra.")));
    m_empty = text(this, QStringLiteral("No hay ventas sin cerrar"), QStringLiteral("unclosedSalesEmpty"));
    column->addWidget(m_empty);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    m_rows = new QVBoxLayout(m_list);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);

    // Connected once all widgets exist, because react() ends in render(), which uses them, and
    // before load(), whose first step already changes the state to loading.
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &UnclosedSalesPage::react);
    render();
    // Not awaited: the result arrives through stateChanged.
    QCoro::Task<void> loading = m_controller->load();
}

UnclosedSalesPage::~UnclosedSalesPage()
{
    // The controller is shared, so releasing the page's pointer would not end it while another
    // owner holds it; the page closes it explicitly.
    m_controller->close();
}

void UnclosedSalesPage::react()
{
    const UnclosedSalesState& s = m_controller->state();
    // Each closed sale reaches the kitchen and the printers once.
    for (; m_told < s.closed.size(); ++m_told) {
        // m_told is the index of the first entry not yet told: at 1 with three entries, those at 1
        // and 2 are announced and m_told ends at 3.
        const ClosedUnclosedSale& closed = s.closed.at(m_told);
        PaymentState paid;
        // The id comes from the receipt, the ticket as it was closed, and not from the kept sale.
        paid.ticketId = closed.receipt.id;
        paid.total = closed.sale.total;
        paid.payments = closed.sale.payments;
        paid.order = closed.sale.order();
        paid.closedSale = closed.receipt;
        m_announcer.closedSale(paid, closed.sale.order());
    }
    for (; m_toldKitchen < s.kitchenOrders.size(); ++m_toldKitchen)
        m_announcer.kitchenOrder(s.kitchenOrders.at(m_toldKitchen));
    // A banner appears only when its text changes, so other state changes do not repeat it.
    if (s.notice != m_shownNotice && !s.notice.isEmpty())
        showTopBanner(this, s.notice, CustomSnackBarType::success);
    if (s.message != m_shownMessage && !s.message.isEmpty())
        showTopBanner(this, s.message, CustomSnackBarType::failure);
    // Empty texts are remembered too. startFor() clears both texts when a request starts, which
    // resets these copies, so two sales closed in a row each show the same success banner.
    m_shownNotice = s.notice;
    m_shownMessage = s.message;
    render();
}

void UnclosedSalesPage::render()
{
    const UnclosedSalesState& s = m_controller->state();
    m_count->setText(countText(s.sales.size()));
    m_back->setEnabled(s.busyKey.isEmpty());
    // Shown only after a successful reading; while loading or after a failure an empty list does
    // not yet mean there are no sales.
    m_empty->setVisible(s.status == BlocDataStatus::success && s.sales.isEmpty());
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // The stretch added at the end has no widget, so for it only the layout item is deleted.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Not deleted directly: a click on "Reintentar" changes the state and gets here while
            // that button is still sending its signal. Hiding it first keeps the old card from
            // showing beside the new one until the event loop deletes it.
            widget->deleteLater();
        }
        delete item;
    }
    for (int i = 0; i < s.sales.size(); ++i)
        m_rows->addWidget(saleCard(s.sales.at(i), i, !s.busyKey.isEmpty()));
    // Takes the spare height so that few cards stay at the top.
    m_rows->addStretch(1);
}

QWidget* UnclosedSalesPage::saleCard(const UnclosedSale& sale, int index, bool busy)
{
    auto* card = new QFrame(m_list);
    // The index only makes the object names distinct; it changes as sales leave the list, so the
    // actions use the key.
    card->setObjectName(QStringLiteral("unclosedSale%1").arg(index));
    card->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(card);
    auto* top = new QHBoxLayout;
    auto* name = text(card, sale.name.isEmpty() ? QStringLiteral("Venta sin nombre") : sale.name);
    name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    top->addWidget(name, 1);
    top->addWidget(text(card, QStringLiteral("Total ") + formatMoney(sale.total)));
    column->addLayout(top);
    if (sale.keptAt)
        column->addWidget(text(card, QStringLiteral("Cobrada el ")
                                         + formatDateWithPattern(sale.keptAt->toLocalTime(),
                                                                 u"dd/MM/yyyy hh:mm a")));
    if (!sale.deliveryMethod.isEmpty())
        column->addWidget(text(card, sale.deliveryMethod));
    for (const OrderItem& line : sale.items)
        column->addWidget(text(card, lineText(line)));
    for (const Payment& payment : sale.payments) {
        QString paid = formatMoney(payment.amount) + QStringLiteral(" - ") + payment.paymentMethod;
        // The received amount is added only when above zero, so other payments show just amount
        // and method.
        if (payment.cashReceived > 0)
            paid += QStringLiteral(" (recibido ") + formatMoney(payment.cashReceived) + QStringLiteral(")");
        column->addWidget(text(card, paid));
    }
    column->addWidget(text(card, QStringLiteral("Cambio ") + formatMoney(sale.change)));
    if (!sale.lastError.isEmpty()) {
        auto* error = text(card, sale.lastError);
        error->setStyleSheet(QStringLiteral("color: #C62828;"));
        column->addWidget(error);
    }
    auto* buttons = new QHBoxLayout;
    auto* drop = new QPushButton(QStringLiteral("Descartar"), card);
    drop->setObjectName(QStringLiteral("dropUnclosedSale%1").arg(index));
    drop->setProperty("posRole", QStringLiteral("outlinedButton"));
    // While one sale is busy the buttons of all cards are disabled, in line with startFor(), which
    // would refuse a second request.
    drop->setEnabled(!busy);
    auto* retry = new QPushButton(QStringLiteral("Reintentar"), card);
    retry->setObjectName(QStringLiteral("retryUnclosedSale%1").arg(index));
    retry->setProperty("posRole", QStringLiteral("filledButton"));
    retry->setEnabled(!busy);
    // Copied for the handlers, since sale refers to an entry of a state that later changes
    // replace.
    const QString key = sale.key;
    connect(drop, &QPushButton::clicked, this, [this, key] { askDrop(key); });
    connect(retry, &QPushButton::clicked, this, [this, key] { QCoro::Task<void> closing = m_controller->retry(key); });
    buttons->addStretch(1);
    buttons->addWidget(drop);
    buttons->addWidget(retry);
    column->addLayout(buttons);
    return card;
}

void UnclosedSalesPage::askDrop(const QString& key)
{
    // The answer comes after this method has returned, and the controller may be gone by then; in
    // that case confirming does nothing.
    QPointer<UnclosedSalesController> controller(m_controller.get());
    ConfirmDialog::ask(this, QStringLiteral("¿Descartar la venta?"),
                       QStringLiteral("La venta se borrará de este equipo y, si se creó su ticket en el back office, "
                                      "se cancelará. Sus pagos no se registrarán: devuelve el dinero al cliente."),
                       this, [controller, key] {
                           if (controller) {
                               // drop() looks the key up again, so if the sale has left the list
                               // or another request runs by now, the confirmation has no effect.
                               QCoro::Task<void> dropping = controller->drop(key);
                           }
                       });
}
