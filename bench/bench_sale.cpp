// The order of a large table: adding a line to an order of 200 lines, each
// with a variant and chosen options, and the order's total in cents.

#include "core/money/order_line_amount.h"
#include "features/sales/presentation/order/current_order_controller.h"

#include <benchmark/benchmark.h>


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
std::unique_ptr<CurrentOrderController> largeOrder()
{
    const std::shared_ptr<SaleRepository> none;
    auto order = std::make_unique<CurrentOrderController>(CreateTicket(none), UpdateTicket(none),
                                                          DeleteTicketItem(nullptr), CancelTicket(none));
    for (int i = 0; i < kLines; ++i)
        order->addItem(line(i));
    return order;
}

void BM_AddItemToLargeOrder(benchmark::State& state)
{
    auto order = largeOrder();
    // The same article as the last line: the whole order is searched, and the
    // line merges, so the order stays at 200 lines.
    const OrderItem added = line(kLines - 1);
    for (auto _ : state)
        order->addItem(added);
    if (order->state().items.size() != kLines)
        state.SkipWithError("the order grew");
}

void BM_OrderTotal(benchmark::State& state)
{
    const QList<OrderItem> items = largeOrder()->state().items;
    for (auto _ : state)
        benchmark::DoNotOptimize(order_amounts::orderTotalCents(items));
}

} // namespace

BENCHMARK(BM_AddItemToLargeOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderTotal)->Unit(benchmark::kMicrosecond);
