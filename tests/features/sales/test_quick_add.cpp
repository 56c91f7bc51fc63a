/*
 * Drives the whole path from tapping an article to a line on the order, with each case written as
 * a data row of scripted steps. The helpers build articles, and run() turns one step into key
 * presses or clicks on whichever page is on top of the harness. addArticle() starts the flow and
 * returns before any pad is answered, so the steps have to follow in the order the pages open. The
 * outcome is then read from the order controller: either one line with exact amounts or an empty
 * order. Separate cases cover merging, leaving the tapped article untouched and editing a line.
 */
#include "support/product_entry_harness.h"
#include "support/sale_fixture.h"

#include "core/money/order_line_amount.h"
#include "features/sales/presentation/numpad/numpad_page.h"
#include "features/sales/presentation/product_detail/product_detail_controller.h"
#include "features/sales/presentation/product_detail/product_detail_page.h"
#include "features/sales/presentation/product_entry/product_entry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

// Lets an Article be stored in a test data column and read back with QFETCH.
Q_DECLARE_METATYPE(Article)

namespace {

// An empty price means the price is keyed in on a pad first. basePrice is left unset here, and the
// rows then expect the line's base price to equal the article's price or the keyed one.
Article article(const QString& saleFor, std::optional<double> price)
{
    Article a;
    a.id = 40;
    a.name = QStringLiteral("Artículo");
    a.color = QStringLiteral("#1E88E5");
    a.price = price;
    a.cost = 12;
    a.saleFor = saleFor;
    return a;
}

// Takes the article by value, so these helpers can be nested without touching the caller's object.
// The variants carry their own prices, which is why rows with an empty article price never key one
// in.
Article withVariants(Article a)
{
    Variant chica;
    chica.id = 1;
    chica.name = QStringLiteral("Chica");
    chica.price = 45;
    Variant grande;
    grande.id = 2;
    grande.name = QStringLiteral("Grande");
    grande.price = 60;
    a.hasVariant = true;
    a.variants = {chica, grande};
    return a;
}

// One group with id 1 holding one option with id 11, which is what the step "tick:1/11" refers to.
// The option adds 5.00 to a line.
Article withModifiers(Article a)
{
    ModifierOption verde;
    verde.id = 11;
    verde.name = QStringLiteral("Verde");
    verde.price = 5;
    Modifier salsas;
    salsas.id = 1;
    salsas.name = QStringLiteral("Salsas");
    salsas.options = {verde};
    a.hasModifiers = true;
    a.articleModifiers = {salsas};
    return a;
}

Article withBasePrice(Article a, double basePrice)
{
    a.basePrice = basePrice;
    return a;
}

// Both pads are the same page class, so the label is what tells price from weight. Gives false
// when another page is on top.
bool isPad(const ProductEntryHarness& h, const QString& label)
{
    auto* pad = h.topAs<NumpadPage>();
    return pad && pad->findChild<QLabel*>(QStringLiteral("numpadDisplayLabel"))->text() == label;
}

// One step of a tap: "price:1250" and "weight:0.75" key a pad in and accept,
// "variant:Grande", "tick:1/11" and "confirm" act on the product detail,
// "back" leaves the page on top.
void run(ProductEntryHarness& h, const QString& step)
{
    // "weight:0.75" splits into "weight" and "0.75"; a step without a colon, such as "confirm",
    // leaves the value empty.
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    const QString value = step.section(QLatin1Char(':'), 1);
    // The detail page may still be loading when a step arrives, so it is left to settle before its
    // widgets are looked up.
    if (auto* detail = h.topAs<ProductDetailPage>(); detail && detail->controller()->state().initialising)
        h.settle();
    if (kind == QLatin1String("price") || kind == QLatin1String("weight")) {
        // Fails the step when the wrong pad is up, so a flow that asks for weight before price is
        // caught here. The macro returns from run() alone, not from the calling test.
        QVERIFY2(isPad(h, kind == QLatin1String("price") ? QStringLiteral("Precio") : QStringLiteral("Peso/Volumen")),
                 qPrintable(step));
        QStringList keys;
        // Each character is a key of its own: "0.75" becomes 0, ., 7, 5 and then the accept key.
        for (const QChar c : value)
            keys << QString(c);
        h.pressKeys(keys + QStringList{QStringLiteral("ACEPTAR")});
    } else if (kind == QLatin1String("back")) {
        h.back();
    } else {
        QVERIFY2(h.topAs<ProductDetailPage>(), qPrintable(step));
        if (kind == QLatin1String("variant")) {
            auto* combo = h.top()->findChild<QComboBox*>(QStringLiteral("variantField"));
            for (int i = 0; i < combo->count(); ++i) {
                // The space after the name keeps a longer name that merely begins with the same
                // letters from matching.
                if (combo->itemText(i).startsWith(value + QLatin1Char(' '))) {
                    combo->setCurrentIndex(i);
                    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's
                    // choice, so the signal is sent by hand.
                    Q_EMIT combo->activated(i);
                }
            }
        } else if (kind == QLatin1String("tick")) {
            // "1/11" finds the check box named option_1_11: group id first, then option id.
            h.top()->findChild<QCheckBox*>(QStringLiteral("option_%1_%2").arg(value.section('/', 0, 0), value.section('/', 1)))
                ->click();
        } else if (kind == QLatin1String("confirm")) {
            h.top()->findChild<QAbstractButton*>(QStringLiteral("productDetailConfirm"))->click();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

} // namespace

// A tap on an article, through the pads and the product detail it needs, to
// the line on a real current order.
class TestQuickAdd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the rows share one fixture. Each still expects to begin
    // with an empty order.
    void initTestCase() { m_fixture = std::make_unique<SaleFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void tap_data()
    {
        QTest::addColumn<Article>("article");
        QTest::addColumn<QStringList>("steps");
        // The line on the order; no line: nothing was added.
        QTest::addColumn<bool>("added");
        // price is the line's amount without modifiers, while cents is the full line total with
        // them.
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("weight");
        QTest::addColumn<qint64>("variantId");
        QTest::addColumn<qint64>("cents");

        const QString unit = QStringLiteral("UNIT");
        const QString weight = QStringLiteral("WEIGHT");

        QTest::newRow("plain: added at once") << article(unit, 25) << QStringList{} << true << 25.0 << 25.0 << 0.0
                                              << qint64(0) << qint64(2500);
        // For a unit article the own base price is only recorded: the line still charges 25, not
        // 20.
        QTest::newRow("plain with its own base price")
            << withBasePrice(article(unit, 25), 20) << QStringList{} << true << 25.0 << 20.0 << 0.0 << qint64(0)
            << qint64(2500);
        QTest::newRow("free price") << article(unit, std::nullopt) << QStringList{"price:1250"} << true << 12.5 << 12.5
                                    << 0.0 << qint64(0) << qint64(1250);
        QTest::newRow("free price left without a value")
            << article(unit, std::nullopt) << QStringList{"back"} << false << 0.0 << 0.0 << 0.0 << qint64(0) << qint64(0);
        // A weighed line's price is the amount of its weight (price per kilo
        // x weight, to the cent); its base price the price per kilo.
        QTest::newRow("weighed priced") << article(weight, 80) << QStringList{"weight:0.75"} << true << 60.0 << 80.0
                                        << 0.75 << qint64(0) << qint64(6000);
        // For a weighed article the own base price is what gets charged: 70 x 0.75 = 52.50, and
        // the 80 is not used.
        QTest::newRow("weighed priced, own base price per kilo")
            << withBasePrice(article(weight, 80), 70) << QStringList{"weight:0.75"} << true << 52.5 << 70.0 << 0.75
            << qint64(0) << qint64(5250);
        // 33.33 x 0.333 = 11.09889, which becomes 11.10 on the line itself and not just in the
        // total.
        QTest::newRow("weighed, amount rounded to the cent")
            << article(weight, 33.33) << QStringList{"weight:0.333"} << true << 11.1 << 33.33 << 0.333 << qint64(0)
            << qint64(1110);
        // Two pads in a row: 8000 is read as cents, so 80.00 per kilo, while the weight is typed
        // with its decimal point. 80 x 0.5 = 40.00.
        QTest::newRow("weighed free price: keyed per kilo")
            << article(weight, std::nullopt) << QStringList{"price:8000", "weight:0.5"} << true << 40.0 << 80.0 << 0.5
            << qint64(0) << qint64(4000);
        QTest::newRow("weighed free price left at the price pad")
            << article(weight, std::nullopt) << QStringList{"back"} << false << 0.0 << 0.0 << 0.0 << qint64(0)
            << qint64(0);
        QTest::newRow("weighed free price left at the weight pad")
            << article(weight, std::nullopt) << QStringList{"price:8000", "back"} << false << 0.0 << 0.0 << 0.0
            << qint64(0) << qint64(0);
        // A point without digits is no weight: accept is pressed, then back, and the order must
        // still be empty.
        QTest::newRow("a lone point adds nothing")
            << article(weight, 80) << QStringList{"weight:.", "back"} << false << 0.0 << 0.0 << 0.0 << qint64(0)
            << qint64(0);
        // The 0.0 base price in the variant rows is a filler, since tap() does not compare it for
        // articles with variants.
        QTest::newRow("variant") << withVariants(article(unit, std::nullopt)) << QStringList{"variant:Grande", "confirm"}
                                 << true << 60.0 << 0.0 << 0.0 << qint64(2) << qint64(6000);
        QTest::newRow("variant: first one by default")
            << withVariants(article(unit, std::nullopt)) << QStringList{"confirm"} << true << 45.0 << 0.0 << 0.0
            << qint64(1) << qint64(4500);
        QTest::newRow("variant: back from the detail")
            << withVariants(article(unit, 10)) << QStringList{"back"} << false << 0.0 << 0.0 << 0.0 << qint64(0)
            << qint64(0);
        // The weight is asked for before the detail opens. No variant is picked, so the first one
        // counts: 45 x 0.5 = 22.50.
        QTest::newRow("weighed with variants: the variant's price per kilo")
            << withVariants(article(weight, std::nullopt)) << QStringList{"weight:0.5", "confirm"} << true << 22.5 << 0.0
            << 0.5 << qint64(1) << qint64(2250);
        QTest::newRow("weighed with variants left at the weight pad")
            << withVariants(article(weight, std::nullopt)) << QStringList{"back"} << false << 0.0 << 0.0 << 0.0
            << qint64(0) << qint64(0);
        // The modifier stays out of the price and shows in the total alone: 30.00 + 5.00 = 3500
        // cents.
        QTest::newRow("modifiers") << withModifiers(article(unit, 30)) << QStringList{"tick:1/11", "confirm"} << true
                                   << 30.0 << 30.0 << 0.0 << qint64(0) << qint64(3500);
        QTest::newRow("modifiers: back from the detail")
            << withModifiers(article(unit, 30)) << QStringList{"tick:1/11", "back"} << false << 0.0 << 0.0 << 0.0
            << qint64(0) << qint64(0);
        QTest::newRow("free price with modifiers")
            << withModifiers(article(unit, std::nullopt)) << QStringList{"price:1500", "tick:1/11", "confirm"} << true
            << 15.0 << 15.0 << 0.0 << qint64(0) << qint64(2000);
        // The modifier is not scaled by the weight: 100 x 0.25 = 25.00, plus the full 5.00, gives
        // 3000 cents.
        QTest::newRow("weighed with modifiers")
            << withModifiers(article(weight, 100)) << QStringList{"weight:0.25", "tick:1/11", "confirm"} << true << 25.0
            << 100.0 << 0.25 << qint64(0) << qint64(3000);
    }
    void tap()
    {
        QFETCH(Article, article);
        QFETCH(QStringList, steps);
        QFETCH(bool, added);
        QFETCH(double, price);
        QFETCH(double, basePrice);
        QFETCH(double, weight);
        QFETCH(qint64, variantId);
        QFETCH(qint64, cents);

        ProductEntryHarness h;
        auto order = m_fixture->orderController();
        product_entry::addArticle(article, *order, *h.home());
        for (const QString& step : steps) {
            run(h, step);
            // A failed check inside run() does not stop this function, so the remaining steps are
            // skipped here before they act on the wrong page.
            if (QTest::currentTestFailed())
                return;
        }
        // Checked for finished and abandoned flows alike: no pad or detail may stay open on top of
        // the home page.
        QCOMPARE(h.top(), h.home());
        if (!added) {
            QVERIFY(order->state().items.isEmpty());
            return;
        }
        QCOMPARE(order->state().items.size(), 1);
        const OrderItem& line = order->state().items.first();
        QCOMPARE(line.articleId, article.id);
        QCOMPARE(line.name, article.name);
        QCOMPARE(line.color, article.color);
        QCOMPARE(line.saleFor, article.saleFor);
        QCOMPARE(line.cost, 12.0);
        QCOMPARE(line.quantity, 1);
        QCOMPARE(line.price, price);
        if (!article.hasVariant)
            QCOMPARE(line.basePrice, basePrice);
        // Unit lines may have no weight at all, which counts as 0 here. The quantity to dispatch
        // has to follow the weight too.
        QCOMPARE(line.weight.value_or(0), weight);
        QCOMPARE(line.quantityToDispatch, weight);
        // Rows without a variant expect id 0, so this relies on the blank variant having that id.
        QCOMPARE(line.variantSelected.value_or(Variant::blank()).id, variantId);
        QCOMPARE(order_amounts::lineCents(line), cents);
        QCOMPARE(order_amounts::orderTotalCents(order->state().items), cents);
        QCOMPARE(order->state().addStatus, AddProductStatus::added);
    }

    // Two identical taps give one line with quantity 2, so 2 x 25.00 = 5000 cents, not two lines
    // of 25.00.
    void tappingAgainMergesThePlainLine()
    {
        ProductEntryHarness h;
        auto order = m_fixture->orderController();
        const Article plain = article(QStringLiteral("UNIT"), 25);
        product_entry::addArticle(plain, *order, *h.home());
        product_entry::addArticle(plain, *order, *h.home());
        QCOMPARE(order->state().items.size(), 1);
        QCOMPARE(order->state().items.first().quantity, 2);
        QCOMPARE(order_amounts::orderTotalCents(order->state().items), 5000);
    }

    // The keyed price and weight have to go into a copy. Writing them back to the article would
    // make the next tap skip the price pad.
    void theTappedArticleIsLeftAsItWas()
    {
        ProductEntryHarness h;
        auto order = m_fixture->orderController();
        const Article weighed = article(QStringLiteral("WEIGHT"), std::nullopt);
        const Article before = weighed;
        product_entry::addArticle(weighed, *order, *h.home());
        run(h, QStringLiteral("price:8000"));
        run(h, QStringLiteral("weight:0.5"));
        QCOMPARE(weighed, before);
        QCOMPARE(order->state().items.size(), 1);
    }

    // Puts two lines of the same article on the order, then edits the one at index 0. The edited
    // line must keep its place and the other must stay as it was.
    void editingReplacesTheLine()
    {
        ProductEntryHarness h;
        auto order = m_fixture->orderController();
        product_entry::addArticle(withModifiers(article(QStringLiteral("UNIT"), 30)), *order, *h.home());
        // Confirms with nothing ticked, so the line starts without a modifier and the later tick
        // is a visible change.
        run(h, QStringLiteral("confirm"));
        product_entry::addArticle(article(QStringLiteral("UNIT"), 25).withPrice(25), *order, *h.home());
        QCOMPARE(order->state().items.size(), 2);
        product_entry::editLine(order->state().items.first(), 0, *order, *h.home());
        // The button text is read before the next run(), which would otherwise do the waiting, so
        // the detail has to finish loading here.
        h.settle();
        QCOMPARE(h.top()->findChild<QAbstractButton*>(QStringLiteral("productDetailConfirm"))->text(),
                 QStringLiteral("Guardar"));
        run(h, QStringLiteral("tick:1/11"));
        run(h, QStringLiteral("confirm"));
        QCOMPARE(order->state().items.size(), 2);
        // 30.00 plus the option just ticked, 5.00. With the count still 2, this shows the line was
        // replaced rather than added again.
        QCOMPARE(order_amounts::lineCents(order->state().items.first()), 3500);
        QCOMPARE(order->state().items.at(1).price, 25.0);
    }

private:
    std::unique_ptr<SaleFixture> m_fixture;
};

QTEST_MAIN(TestQuickAdd)
#include "test_quick_add.moc"
