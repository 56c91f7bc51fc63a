/*
 * Builds catalogue tiles over a shared sale fixture and checks what they show and what a tap does
 * to the current order. The subtitle cases call a static function with data rows alone, while the
 * style cases toggle the sale data controller under a live tile and look at its child widgets. The
 * tap cases click a child found by object name and read the outcome from the order controller,
 * once directly and once after a price is keyed on the numpad.
 */
#include "support/product_entry_harness.h"
#include "support/sale_fixture.h"

#include "core/money/order_line_amount.h"
#include "features/sales/presentation/numpad/numpad_page.h"
#include "features/sales/presentation/product_entry/product_tile.h"

#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(Article)

namespace {

// hasVariant is set from the count, so flag and list agree: variants = 2 gives V1 and V2 with ids
// 1 and 2. An empty price makes an article whose price has to be asked for.
Article article(std::optional<double> price, int variants)
{
    Article a;
    a.id = 9;
    a.name = QStringLiteral("Agua de horchata");
    a.color = QStringLiteral("#FFF");
    a.price = price;
    for (int i = 0; i < variants; ++i) {
        Variant v;
        v.id = i + 1;
        v.name = QStringLiteral("V%1").arg(i + 1);
        v.price = 10;
        a.variants.append(v);
    }
    a.hasVariant = variants > 0;
    return a;
}

} // namespace

// The catalogue's product tile: its two styles and the tap that adds.
class TestProductTile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<SaleFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void subtitle_data()
    {
        QTest::addColumn<Article>("article");
        QTest::addColumn<QString>("subtitle");
        // The variant count wins over the price: this article costs 25, yet its row expects the
        // count, in the singular.
        QTest::newRow("one variant") << article(25, 1) << "1 variante";
        QTest::newRow("two variants") << article(std::nullopt, 2) << "2 variantes";
        QTest::newRow("no price") << article(std::nullopt, 0) << "-";
        QTest::newRow("whole price") << article(25, 0) << "$25.0";
        QTest::newRow("price with decimals") << article(12.5, 0) << "$12.5";
    }
    void subtitle()
    {
        QFETCH(Article, article);
        QFETCH(QString, subtitle);
        QCOMPARE(ProductTile::subtitle(article), subtitle);
    }

    void style_data()
    {
        QTest::addColumn<bool>("tileStyle");
        QTest::addColumn<bool>("plainOnly");
        QTest::addColumn<bool>("listRow");
        QTest::newRow("plain style") << false << false << false;
        QTest::newRow("list style") << true << false << true;
        QTest::newRow("plain only, whatever the style") << true << true << false;
    }
    void style()
    {
        QFETCH(bool, tileStyle);
        QFETCH(bool, plainOnly);
        QFETCH(bool, listRow);
        auto saleData = m_fixture->saleDataController();
        auto order = m_fixture->orderController();
        ProductTile tile(article(25, 0), *saleData, *order, false, plainOnly);
        // Each row has to start in plain style, even after the row before it has toggled. The tile
        // exists before the toggle, so it must follow the change by itself.
        QVERIFY(!tile.showsListRow());
        if (tileStyle)
            saleData->toggleTileStyle();
        QCOMPARE(tile.showsListRow(), listRow);
        // findChild also finds hidden widgets, so the plain child has to be gone, not just hidden,
        // once the list row shows.
        QCOMPARE(bool(tile.findChild<QWidget*>(QStringLiteral("plainProductTile"))), !listRow);
        if (listRow)
            QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("productTileSubtitle"))->text(), QStringLiteral("$25.0"));
    }

    void tapAddsThePlainArticle()
    {
        ProductEntryHarness h;
        auto saleData = m_fixture->saleDataController();
        auto order = m_fixture->orderController();
        auto* tile = new ProductTile(article(25, 0), *saleData, *order, false, false, h.home());
        // The click lands in the middle of the child widget, so the tile gets a size and is shown
        // first.
        tile->resize(140, 90);
        tile->show();
        QTest::mouseClick(tile->findChild<QWidget*>(QStringLiteral("plainProductTile")), Qt::LeftButton);
        QCOMPARE(order->state().items.size(), 1);
        QCOMPARE(order_amounts::orderTotalCents(order->state().items), 2500);
    }

    void tapOnAnArticleWithoutPriceAsksForIt()
    {
        ProductEntryHarness h;
        auto saleData = m_fixture->saleDataController();
        auto order = m_fixture->orderController();
        saleData->toggleTileStyle();
        auto* tile = new ProductTile(article(std::nullopt, 0), *saleData, *order, true, false, h.home());
        tile->resize(300, 70);
        tile->show();
        QTest::mouseClick(tile->findChild<QWidget*>(QStringLiteral("productTileRow")), Qt::LeftButton);
        QVERIFY(h.topAs<NumpadPage>());
        // The pad reads digits as cents: 9, 0, 0 makes 9.00, the price the line then carries.
        h.pressKeys({"9", "0", "0", "ACEPTAR"});
        QCOMPARE(order->state().items.size(), 1);
        QCOMPARE(order->state().items.first().price, 9.0);
    }

private:
    std::unique_ptr<SaleFixture> m_fixture;
};

QTEST_MAIN(TestProductTile)
#include "test_product_tile.moc"
