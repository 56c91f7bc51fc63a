/*
 * Takes a tapped article through the pads it needs and perhaps the detail screen, and then hands
 * the finished line to the order. Each screen answers later through a callback, so the progress
 * lives in a shared Tap that every callback holds. next is called at the start and again after
 * each accepted pad value, and picks the following step from what is still missing. Changing an
 * existing line needs no pads and goes straight to the detail screen.
 */
#include "features/sales/presentation/product_entry/product_entry.h"

#include "features/sales/domain/entry_limits.h"
#include "model/enums/screen_enums.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/product_entry/order_line_from_article.h"
#include "features/sales/presentation/product_entry/quick_add_plan.h"
#include "features/sales/presentation/product_entry/route_answer.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace product_entry {

namespace {

// One tap, from its first pad to the line handed to the order.
struct Tap {
    Article article;
    QuickAddPlan plan;
    std::optional<double> price;
    std::optional<double> weight;
    // Weak pointers, because the order or the opening screen may be destroyed while a pad is open;
    // they are checked before use.
    QPointer<CurrentOrderController> order;
    QPointer<QWidget> opener;
};

void next(const std::shared_ptr<Tap>& tap);

// Opens a pad; a value the reader takes moves the tap on, anything else ends it.
void askPad(const std::shared_ptr<Tap>& tap, NumpadType type,
            std::optional<double> (*read)(const QVariant&), std::optional<double> Tap::*into)
{
    // Without an opener or a router the tap ends quietly and nothing is added.
    AppRouter* router = tap->opener ? AppRouter::of(tap->opener) : nullptr;
    if (!router)
        return;
    const QString location = AppRoutes::numpadLocation(type == NumpadType::price ? QStringLiteral("price")
                                                                                 : QStringLiteral("weight"));
    const QVariantMap argument{{QStringLiteral("name"), tap->article.name}};
    pushForAnswer(*router, location, argument, tap->opener, [tap, read, into](const std::optional<QVariant>& answer) {
        if (!answer)
            return;
        const std::optional<double> value = read(*answer);
        if (!value)
            return;
        (*tap).*into = value;
        // The value must be stored before this call, or next would open the same pad again.
        next(tap);
    });
}

void add(const std::shared_ptr<Tap>& tap, const OrderItem& line)
{
    if (tap->order)
        tap->order->addItem(line);
}

void openDetail(const std::shared_ptr<Tap>& tap, const OrderItem& line)
{
    AppRouter* router = tap->opener ? AppRouter::of(tap->opener) : nullptr;
    if (!router)
        return;
    pushForAnswer(*router, AppRoutes::productDetailLocation(false), QVariant::fromValue(line), tap->opener,
                  [tap](const std::optional<QVariant>& answer) {
                      // The type is checked because value() on some other type could yield a
                      // default-constructed line, which would then be added.
                      if (answer && answer->metaType() == QMetaType::fromType<OrderItem>())
                          add(tap, answer->value<OrderItem>());
                  });
}

// Price comes before weight. An article that needs both passes here three times: the first call
// opens the price pad, the second finds the price and opens the weight pad, and the third finds
// both and builds the line.
void next(const std::shared_ptr<Tap>& tap)
{
    if (tap->plan.askPrice && !tap->price) {
        askPad(tap, NumpadType::price, &entry_limits::priceFromAnswer, &Tap::price);
        return;
    }
    if (tap->plan.askWeight && !tap->weight) {
        askPad(tap, NumpadType::weight, &entry_limits::weightFromAnswer, &Tap::weight);
        return;
    }
    const OrderItem line = tappedLine(tap->article, tap->price, tap->weight);
    if (tap->plan.openDetail)
        openDetail(tap, line);
    else
        add(tap, line);
}

} // namespace

void addArticle(const Article& article, CurrentOrderController& order, QWidget& opener)
{
    // The plan is worked out once, from the article as tapped, and the article is copied into the
    // tap.
    auto tap = std::make_shared<Tap>(Tap{article, QuickAddPlan::of(article), {}, {}, &order, &opener});
    next(tap);
}

void editLine(const OrderItem& line, qsizetype index, CurrentOrderController& order, QWidget& opener)
{
    AppRouter* router = AppRouter::of(&opener);
    if (!router)
        return;
    QPointer<CurrentOrderController> guard(&order);
    pushForAnswer(*router, AppRoutes::productDetailLocation(true), QVariant::fromValue(line), &opener,
                  [guard, index](const std::optional<QVariant>& answer) {
                      // No answer, or one of another type, leaves the existing line untouched. The
                      // index is the one given when the detail was opened.
                      if (guard && answer && answer->metaType() == QMetaType::fromType<OrderItem>())
                          guard->replaceItem(answer->value<OrderItem>(), index);
                  });
}

} // namespace product_entry
