/*
 * Shows one order line for completion and returns the finished line through the router. The page
 * keeps no values of its own: its controls call the controller, each state change comes back
 * through stateChanged, and showState passes the new values to the views. The controls are built
 * once, after the controller has finished initialising, and which ones depends on the line.
 * Prices, weights and amounts are typed on a separate number pad, reached through askPad.
 * Confirming drives the controller to success, and that state closes the page.
 */
#include "features/sales/presentation/product_detail/product_detail_page.h"

#include "core/money/order_line_amount.h"
#include "features/sales/domain/entry_limits.h"
#include "features/sales/presentation/product_detail/modifier_groups_view.h"
#include "features/sales/presentation/product_detail/price_row_view.h"
#include "features/sales/presentation/product_detail/product_detail_bottom_bar.h"
#include "features/sales/presentation/product_detail/product_detail_controller.h"
#include "features/sales/presentation/product_detail/quantity_stepper.h"
#include "features/sales/presentation/product_detail/variant_selector.h"
#include "features/sales/presentation/product_detail/weight_section_view.h"
#include "features/sales/presentation/product_entry/route_answer.h"
#include "ui/messages/toast.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/message_colors.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/touch_scrolling.h"

#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

ProductDetailPage::ProductDetailPage(const OrderItem& line, bool isToEdit, QWidget* parent)
    : QWidget(parent), m_isToEdit(isToEdit), m_controller(new ProductDetailController(this))
{
    setObjectName(QStringLiteral("productDetailPage"));
    auto* column = new QVBoxLayout(this);

    auto* appBar = new AppBar(line.name, this);
    appBar->backButton()->setObjectName(QStringLiteral("productDetailBack"));
    appBar->titleLabel()->setObjectName(QStringLiteral("productDetailTitle"));
    column->addWidget(appBar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productDetailScroll"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("productDetailBody"));
    m_bodyColumn = new QVBoxLayout(m_body);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);

    // Connected before init so that the page also hears of the change init makes. The views don't
    // exist at that point; they are built when the initialising flag clears.
    connect(m_controller, &ControllerBase::stateChanged, this, &ProductDetailPage::stateChanged);
    m_controller->init(line);
}

void ProductDetailPage::stateChanged()
{
    const ProductDetailState& s = m_controller->state();
    if (s.status == SendFormStatus::success) {
        // The success status stays in the state, so a further change would come through here
        // again. The flag lets the page pop once; a second pop would close the page beneath it.
        if (std::exchange(m_closed, true))
            return;
        // The finished line travels back as the route's result.
        if (AppRouter* router = AppRouter::of(this))
            router->pop(QVariant::fromValue(s.item));
        return;
    }
    // Every control is built once the line is in, so each starts from its values.
    if (!s.initialising && !m_bottomBar)
        buildBody();
    // Also runs before the controls exist, which is why showState checks each pointer.
    showState();
}

void ProductDetailPage::buildBody()
{
    const OrderItem& line = m_controller->state().item;
    // With variants the price belongs to the chosen variant, so the separate price row is left to
    // lines with a free price and no variants.
    if (line.hasVariablePrice && !line.hasVariant) {
        m_priceRow = new PriceRowView(m_body);
        connect(m_priceRow, &PriceRowView::changeRequested, this, [this] {
            askPad(false, &entry_limits::priceFromAnswer, [this](double price) { m_controller->setItemPrice(price); });
        });
        m_bodyColumn->addWidget(m_priceRow);
    }
    if (line.hasVariant) {
        m_variants = new VariantSelector(line.variants, m_body);
        connect(m_variants, &VariantSelector::variantChosen, m_controller, &ProductDetailController::selectVariant);
        // The variant is captured by value, since the signal's reference may be gone by the time
        // the pad answers. It is selected only once it has a price, because selectVariant ignores
        // one without; leaving the pad keeps the earlier selection.
        connect(m_variants, &VariantSelector::priceWanted, this, [this](const Variant& variant) {
            askPad(false, &entry_limits::priceFromAnswer,
                   [this, variant](double price) { m_controller->selectVariant(variant.withPrice(price)); });
        });
        m_bodyColumn->addWidget(m_variants);
    }
    if (!line.articleModifiers.isEmpty()) {
        m_modifiers = new ModifierGroupsView(line.articleModifiers, m_body);
        connect(m_modifiers, &ModifierGroupsView::optionToggled, m_controller, &ProductDetailController::toggleOption);
        m_bodyColumn->addWidget(m_modifiers);
    }
    // A line has either a quantity stepper or a weight section. The same flag later decides
    // whether the amount in the bottom bar can be changed.
    const bool byUnit = order_amounts::isSoldByUnit(line);
    if (byUnit) {
        m_bodyColumn->addWidget(heading(QStringLiteral("Cantidad"), m_body));
        // The stepper takes its starting quantity here and isn't refreshed by showState; from then
        // on it reports its value to the controller.
        m_stepper = new QuantityStepper(m_controller->state().quantity, m_body);
        connect(m_stepper, &QuantityStepper::valueChanged, m_controller, &ProductDetailController::setQuantity);
        m_bodyColumn->addWidget(m_stepper);
    } else {
        m_weight = new WeightSectionView(m_body);
        connect(m_weight, &WeightSectionView::changeRequested, this, [this] {
            askPad(true, &entry_limits::weightFromAnswer, [this](double weight) { m_controller->setWeight(weight); });
        });
        m_bodyColumn->addWidget(m_weight);
    }
    auto* comments = new LabeledTextField(
        {.objectName = QStringLiteral("productDetailComments"),
         .hint = QStringLiteral("Comentarios"),
         .onChanged = [this](const QString& text) { m_controller->setComments(text); },
         .maxLines = 4},
        m_body);
    m_bodyColumn->addWidget(comments);
    m_bodyColumn->addStretch(1);

    // The bar belongs to the page and not to the scrolled body, so it stays in view while the body
    // scrolls. Its pointer also marks the body as built, which keeps stateChanged from building it
    // twice.
    m_bottomBar = new ProductDetailBottomBar(m_isToEdit, byUnit, this);
    connect(m_bottomBar, &ProductDetailBottomBar::confirmRequested, this, &ProductDetailPage::confirm);
    connect(m_bottomBar, &ProductDetailBottomBar::amountChangeRequested, this, &ProductDetailPage::askAmount);
    layout()->addWidget(m_bottomBar);
}

// Views the line doesn't need stay null and are skipped. The total is worked out anew on each
// change, so it follows variant, price, quantity and weight alike.
void ProductDetailPage::showState()
{
    const ProductDetailState& s = m_controller->state();
    if (m_priceRow)
        m_priceRow->showState(s);
    if (m_variants)
        m_variants->showState(s);
    if (m_modifiers)
        m_modifiers->showState(s);
    if (m_weight)
        m_weight->showState(s);
    if (m_bottomBar)
        m_bottomBar->showTotal(m_controller->totalCents());
}

void ProductDetailPage::confirm()
{
    const ProductDetailState& s = m_controller->state();
    // A line can open with no variant chosen when its first one has no price. Confirming then
    // shows a message and leaves the page open.
    if (s.item.hasVariant && s.variant.isEmpty()) {
        showToast(this, QStringLiteral("Debes seleccionar una variante"), ToastLength::longTime, MessageColors::amber);
        return;
    }
    m_controller->confirm();
}

// Opens the number pad, turns its answer into a number with read and passes that to apply. The
// weight flag selects the kind of pad; read must match that kind, as it decides which answers
// count.
void ProductDetailPage::askPad(bool weight, std::optional<double> (*read)(const QVariant&),
                               std::function<void(double)> apply)
{
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    QVariantMap argument{{QStringLiteral("name"), m_controller->state().item.name}};
    // The weight pad is also given the current weight; the price pad gets just the line's name.
    if (weight)
        argument.insert(QStringLiteral("weight"), m_controller->state().weight);
    // The callback owns its copy of apply because it may run after askPad has returned.
    pushForAnswer(*router, AppRoutes::numpadLocation(weight ? QStringLiteral("weight") : QStringLiteral("price")),
                  argument, this, [read, apply = std::move(apply)](const std::optional<QVariant>& answer) {
                      // No answer and an answer that read can't accept both end without a call to
                      // apply, so the line keeps its value.
                      if (!answer)
                          return;
                      if (const std::optional<double> value = read(*answer))
                          apply(*value);
                  });
}

// Reached for weighed lines only, since the bottom bar doesn't connect the amount of a unit line.
// The amount is money, so it is typed on the price pad.
void ProductDetailPage::askAmount()
{
    // A weighed line keeps its price per kilo: the amount wanted sets the
    // weight that comes to it.
    askPad(false, &entry_limits::priceFromAnswer, [this](double amount) {
        // An amount of 40 at 80 per kilo asks for a weight of 0.5. Setting that weight brings the
        // total to 40 while the price per kilo remains 80.
        const std::optional<double> weight = entry_limits::weightForAmount(amount, m_controller->state().price);
        // When no weight fits the amount, a message says so and the earlier weight stays.
        if (!weight) {
            showToast(this, entry_limits::weightMessage(), ToastLength::longTime, MessageColors::amber);
            return;
        }
        m_controller->setWeight(*weight);
    });
}
