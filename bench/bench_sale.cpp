// The order of a large table: adding a line to an order of 200 lines, each
// with a variant and chosen options, and the order's total in cents; and a
// tap that puts an article on an order of 1, 50 or 200 such lines, from the
// tap to the sale screen's order panel painted with the change.

#include "core/money/order_line_amount.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/sale_view.h"

#include "support/paint_probe.h"
#include "support/terminal_window.h"

#include <benchmark/benchmark.h>

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kLines = 200;

QList<Variant> variants(int article)
{
    QList<Variant> list;
    for (int v = 0; v < 3; ++v)
        list.append(Variant{.id = 10 * article + v, .name = QStringLiteral("Tamaño %1").arg(v), .price = 30.5 + v});
    return list;
}

QList<Modifier> groups(int article)
{
    QList<Modifier> list;
    for (int g = 0; g < 2; ++g) {
        Modifier group{100 * article + g, 2, QStringLiteral("Grupo %1").arg(g), {}};
        for (int o = 0; o < 4; ++o)
            group.options.append(ModifierOption{1000 * article + 10 * g + o, QStringLiteral("Opción %1").arg(o),
                                                o * 2.5, 0.5});
        list.append(group);
    }
    return list;
}

// Line i: an article of its own with three variants and two groups of four
// options; the second variant and two options of each group chosen.
OrderItem line(int i)
{
    OrderItem item;
    item.id = item.articleId = i + 1;
    item.name = QStringLiteral("Artículo %1").arg(i + 1);
    item.color = QStringLiteral("#FFB300");
    item.hasVariant = true;
    item.variants = variants(i);
    item.variantSelected = item.variants.at(1);
    item.price = item.basePrice = *item.variantSelected->price;
    item.cost = 10;
    item.quantity = 1 + i % 3;
    item.category = Category{i % 10, QStringLiteral("Categoría"), QStringLiteral("#43A047")};
    item.articleModifiers = groups(i);
    for (const Modifier& group : item.articleModifiers)
        item.modifiersSelected.append(group.withOptions({group.options.at(1), group.options.at(3)}));
    item.saleFor = QStringLiteral("UNIT");
    item.weight = std::nullopt;
    item.comments = i % 4 == 0 ? QStringLiteral("Sin cebolla") : QString();
    return item;
}

// Its use cases are never called here.
std::unique_ptr<CurrentOrderController> orderOf(int lines)
{
    const std::shared_ptr<SaleRepository> none;
    auto order = std::make_unique<CurrentOrderController>(CreateTicket(none), UpdateTicket(none),
                                                          DeleteTicketItem(nullptr), CancelTicket(none));
    for (int i = 0; i < lines; ++i)
        order->addItem(line(i));
    return order;
}

void BM_AddItemToLargeOrder(benchmark::State& state)
{
    auto order = orderOf(kLines);
    // A fresh article every time, so each add appends after searching the
    // whole order; taken off again outside the timing.
    int next = kLines;
    for (auto _ : state) {
        state.PauseTiming();
        const OrderItem added = line(next++);
        state.ResumeTiming();
        order->addItem(added);
        state.PauseTiming();
        if (order->state().items.size() != kLines + 1)
            state.SkipWithError("the line was not added");
        order->removeItem(added);
        state.ResumeTiming();
    }
}

// The sale screen's order bar and summary beside an empty catalogue, as the
// till shows them, over an order of the given lines.
struct OrderPanel {
    std::unique_ptr<CurrentOrderController> order;
    SaleScreenContext context;
    QWidget window;
    PaintProbe painted{&window};

    explicit OrderPanel(int lines) : order(orderOf(lines))
    {
        context.order = order.get();
        styleAsTerminal(window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new SaleView(context, &window);
        view->setCatalogue(new QWidget);
        layout->addWidget(view);
        window.resize(1280, 800);
        window.show();
        painted.waitForPaint();
    }
};

// A tap on an article of the catalogue, which puts it on the order (what the
// quick add does for it), until the panel shows the new total. Argument 1:
// 0 for an article not on the order yet (a new line at its end), 1 for the
// article of the order's middle line (one more unit of it). The order is put
// back outside the timing.
void BM_TapOnOrder(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const bool sameArticle = state.range(1) == 1;
    OrderPanel panel(lines);
    CurrentOrderController& order = *panel.order;
    const qsizetype middle = lines / 2;
    const OrderItem existing = order.state().items.at(middle);
    int next = lines;
    for (auto _ : state) {
        state.PauseTiming();
        const OrderItem tapped = sameArticle ? line(int(middle)) : line(next++);
        state.ResumeTiming();
        order.addItem(tapped);
        if (!panel.painted.waitForPaint()) {
            state.SkipWithError("the panel was not painted");
            break;
        }
        state.PauseTiming();
        if (sameArticle)
            order.replaceItem(existing, middle);
        else
            order.removeItem(tapped);
        panel.painted.waitForPaint();
        state.ResumeTiming();
    }
    state.SetLabel(sameArticle ? "one more unit of a line" : "a new line");
}

void BM_OrderTotal(benchmark::State& state)
{
    const QList<OrderItem> items = orderOf(kLines)->state().items;
    for (auto _ : state)
        benchmark::DoNotOptimize(order_amounts::orderTotalCents(items));
}

} // namespace

BENCHMARK(BM_AddItemToLargeOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderTotal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapOnOrder)->ArgsProduct({{1, 50, 200}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
