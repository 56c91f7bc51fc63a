#include "core/printing/failed_prints.h"
#include "features/sales/presentation/catalogue/catalog_page_tab.h"
#include "features/sales/presentation/catalogue/product_filter_bar.h"
#include "features/sales/presentation/screen/failed_prints_banner.h"
#include "support/screen_walk.h"
#include "ui/theme/theme_style.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines
// define them.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The part of a widget that holds what is measured: all of it, the icon at
// its start (a square as high as the widget), the text after that icon,
// everything but the drop-down arrow at its end, or a check box's box.
// A tile is measured otherwise: its fill against the page around it.
enum class Area { whole, leadingIcon, afterIcon, beforeArrow, checkIndicator, tileOnPage };

QRect partOf(const QWidget* widget, const QRect& rect, Area part)
{
    const int side = rect.height();
    switch (part) {
    case Area::whole:
    case Area::tileOnPage:
        return rect;
    case Area::checkIndicator: {
        QStyleOptionButton option;
        option.initFrom(widget);
        return widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget).translated(rect.topLeft());
    }
    case Area::leadingIcon:
        return QRect(rect.topLeft(), QSize(std::min(side, rect.width()), side));
    case Area::afterIcon:
        return rect.adjusted(side, 0, 0, 0);
    case Area::beforeArrow:
        return rect.adjusted(0, 0, -40, 0);
    }
    return rect;
}

QHash<QRgb, int> colourCounts(const QImage& picture, const QRect& region, const QRect& skipped = QRect())
{
    const QImage part = picture.copy(region).convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if (!skipped.contains(region.topLeft() + QPoint(x, y)))
                ++counts[line[x]];
        }
    }
    return counts;
}

QRgb mostFrequent(const QHash<QRgb, int>& counts)
{
    QRgb ground = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    return ground;
}

// A tile's fill (its most frequent colour) against the page in a thin ring
// just outside it.
double tileContrast(const QImage& picture, const QRect& tile)
{
    const QHash<QRgb, int> inside = colourCounts(picture, tile);
    const QHash<QRgb, int> around = colourCounts(picture, tile.adjusted(-3, -3, 3, 3).intersected(picture.rect()), tile);
    if (inside.isEmpty() || around.isEmpty())
        return 0;
    return contrast(mostFrequent(inside), mostFrequent(around));
}

// What is drawn on the region as it is shown: its ground is its most
// frequent colour, its ink the colour that stands out most from the ground.
// (Smoothed edges only lower the contrast, so the ink is the real colour.)
double shownContrast(const QImage& picture, const QRect& region)
{
    const QHash<QRgb, int> counts = colourCounts(picture, region);
    if (counts.isEmpty())
        return 0;
    const QRgb ground = mostFrequent(counts);
    double best = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        best = std::max(best, contrast(it.key(), ground));
    return best;
}

QString keyOf(bool light, const QString& screen, const QString& widget, Area part)
{
    return QStringLiteral("%1/%2/%3/%4").arg(light ? u'L' : u'D').arg(screen, widget).arg(int(part));
}

// Text needs 4.5:1; icons and large text 3:1. The band's second lines are
// faded on purpose, as secondary text: 3:1.
constexpr double kText = 4.5;
constexpr double kIcon = 3.0;
// A key's tile only has to be seen apart from the page: the digit on it,
// measured as text, is what the key says.
constexpr double kTile = 1.1;

struct Row {
    const char* what;
    const char* screen;
    const char* widget;
    Area part;
    double least;
};

const QList<Row>& rows()
{
    static const QList<Row> all{
        {"order panel: title", "venta-vacia", "orderHeaderTitle", Area::whole, kText},
        {"order panel: ticket icon", "venta-vacia", "orderHeaderIcon", Area::whole, kIcon},
        {"order panel: drawer button", "venta-vacia", "drawerButton", Area::whole, kIcon},
        {"order panel: unit badge", "venta-con-lineas", "orderBadge", Area::whole, kText},
        {"order panel: menu button", "venta-con-lineas", "orderMenuButton", Area::whole, kIcon},
        {"order panel: save", "venta-con-lineas", "saveOrderButton", Area::whole, kText},
        {"order panel: charge", "venta-con-lineas", "chargeOrderButton", Area::whole, kText},
        {"drop-down: category, text", "venta-vacia", "productCategoryDropdown", Area::beforeArrow, kText},
        {"drop-down: category, arrow", "venta-vacia", "productCategoryDropdown", Area::whole, kIcon},
        {"drop-down: restaurant, text", "eleccion-de-terminal", "restaurantDropdown", Area::beforeArrow, kText},
        {"drop-down: terminal, text", "eleccion-de-terminal", "tpvDropdown", Area::beforeArrow, kText},
        {"drop-down: terminal, arrow", "eleccion-de-terminal", "tpvDropdown", Area::whole, kIcon},
        {"drawer band: avatar", "menu-lateral", "drawerAvatar", Area::whole, kIcon},
        {"drawer band: employee", "menu-lateral", "drawerEmployee", Area::whole, kText},
        {"drawer band: terminal", "menu-lateral", "drawerTpv", Area::whole, kIcon},
        {"drawer band: restaurant", "menu-lateral", "drawerRestaurant", Area::whole, kIcon},
        {"drawer band: lock", "menu-lateral", "drawerLockButton", Area::whole, kIcon},
        {"drawer: receipts icon", "menu-lateral", "drawerReceipts", Area::leadingIcon, kIcon},
        {"drawer: receipts text", "menu-lateral", "drawerReceipts", Area::afterIcon, kText},
        {"drawer: shift icon", "menu-lateral", "drawerShift", Area::leadingIcon, kIcon},
        {"drawer: shift text", "menu-lateral", "drawerShift", Area::afterIcon, kText},
        {"drawer: settings icon", "menu-lateral", "drawerSettings", Area::leadingIcon, kIcon},
        {"drawer: settings text", "menu-lateral", "drawerSettings", Area::afterIcon, kText},
        {"drawer: support icon", "menu-lateral", "drawerSupport", Area::leadingIcon, kIcon},
        {"drawer: support text", "menu-lateral", "drawerSupport", Area::afterIcon, kText},
        {"app bar: title", "turno", "appBarTitle", Area::whole, kText},
        {"app bar: back", "turno", "backButton", Area::whole, kIcon},
        {"PIN: prompt", "pin", "pinMessage", Area::whole, kText},
        {"PIN: key", "pin", "pinKey5", Area::whole, kText},
        {"PIN: key on the page", "pin", "pinKey5", Area::tileOnPage, kTile},
        {"PIN after locking: prompt", "pin-bloqueado", "pinMessage", Area::whole, kText},
        {"PIN after locking: key", "pin-bloqueado", "pinKey5", Area::whole, kText},
        {"PIN after locking: key on the page", "pin-bloqueado", "pinKey5", Area::tileOnPage, kTile},
        {"unchecked box: outline", "tickets-abiertos", "ticketCheck", Area::checkIndicator, kIcon},
    };
    return all;
}

// Prints that wait: the walk's demo printers never fail.
class WaitingPrints : public FailedPrints {
public:
    int count() const override { return 3; }
    int pending() const override { return 0; }
};

// The colour that stands out most from the picture's most frequent one.
QRgb inkOf(const QImage& picture)
{
    const QHash<QRgb, int> counts = colourCounts(picture, picture.rect());
    const QRgb ground = mostFrequent(counts);
    QRgb ink = ground;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (contrast(it.key(), ground) > contrast(ink, ground))
            ink = it.key();
    }
    return ink;
}

QWidget* shownWidget(const QList<QWidget*>& windows, const QString& name)
{
    for (QWidget* window : windows) {
        for (QWidget* widget : window->findChildren<QWidget*>(name)) {
            if (widget->isVisible() && !widget->visibleRegion().isEmpty())
                return widget;
        }
    }
    return nullptr;
}

} // namespace

// Text and icons stand out from what they are drawn on, in the light and in
// the dark colour scheme: the drawer, the app bar, the order panel, the
// drop-downs, the PIN pad (signing in and after locking), the check boxes
// and the failed-print banner, measured on the pixels the terminal draws.
class TestSchemeContrast : public QObject {
    Q_OBJECT
private:
    QHash<QString, double> ratios;

    void walk(bool light)
    {
        ScreenWalk walk(QSize(1280, 800), light);
        const bool done = walk.run([&](const QString& screen) {
            const QImage picture = walk.picture();
            const QList<QWidget*> windows = walk.shownWindows();
            const QPoint origin = windows.constFirst()->mapToGlobal(QPoint(0, 0));
            for (const Row& row : rows()) {
                if (screen != QLatin1String(row.screen))
                    continue;
                QWidget* widget = shownWidget(windows, QString::fromLatin1(row.widget));
                if (!widget)
                    continue;
                const QRect rect(widget->mapToGlobal(QPoint(0, 0)) - origin, widget->size());
                const QRect part = partOf(widget, rect, row.part).intersected(picture.rect());
                ratios.insert(keyOf(light, screen, widget->objectName(), row.part),
                              row.part == Area::tileOnPage ? tileContrast(picture, part) : shownContrast(picture, part));
            }
        });
        QVERIFY2(done, qPrintable(walk.error()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        walk(true);
        walk(false);
    }

    void standsOut_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("least");
        for (const bool light : {true, false}) {
            for (const Row& row : rows()) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(light ? "light" : "dark", row.what)))
                    << keyOf(light, QString::fromLatin1(row.screen), QString::fromLatin1(row.widget), row.part)
                    << row.least;
            }
        }
    }

    void standsOut()
    {
        QFETCH(QString, key);
        QFETCH(double, least);
        QVERIFY2(ratios.contains(key), qPrintable(QStringLiteral("not shown: ") + key));
        const double ratio = ratios.value(key);
        QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1:1 < %2:1").arg(ratio, 0, 'f', 2).arg(least)));
    }

    // The icons beside the category drop-down and the products tab's icon,
    // built in one scheme, are drawn in the other after a change of scheme.
    void iconsFollowTheScheme()
    {
        const QPalette before = QApplication::palette();
        QWidget page;
        page.resize(400, 120);
        auto* column = new QVBoxLayout(&page);
        auto* bar = new ProductFilterBar(&page);
        auto* tab = new CatalogPageTab(QStringLiteral("productsTab"), QString(), &page);
        column->addWidget(bar);
        column->addWidget(tab);
        const auto apply = [&page](const ColorScheme& scheme, bool light) {
            ThemeStyle::markRoot(&page, light);
            page.setStyleSheet(ThemeStyle::styleSheetFor(scheme));
            QApplication::setPalette(ThemeStyle::paletteFor(scheme));
        };
        apply(ColorScheme::light(), true);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        bar->showFilters({}, false, true);
        tab->setIconLabel(CatalogueIcon::grid);
        tab->setFlags({true, true, true, false});
        QApplication::processEvents();

        apply(ColorScheme::dark(), false);
        QApplication::processEvents();
        const QColor primary = ColorScheme::dark().primary;
        for (const char* name : {"productSearchToggle", "productTileStyleToggle"}) {
            auto* toggle = page.findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY(toggle);
            QImage icon(24, 24, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::black);
            QPainter painter(&icon);
            toggle->icon().paint(&painter, icon.rect());
            painter.end();
            QCOMPARE(QColor(inkOf(icon)), primary);
        }
        auto* glyph = tab->findChild<QLabel*>(QStringLiteral("productsTabLabel"));
        QVERIFY(glyph);
        QCOMPARE(QColor(inkOf(glyph->grab().toImage())), primary);
        QApplication::setPalette(before);
    }

    // The failed-print banner, on a page styled as the root view styles it.
    void bannerStandsOut_data()
    {
        QTest::addColumn<bool>("light");
        QTest::addColumn<QString>("widget");
        for (const bool light : {true, false}) {
            const char* scheme = light ? "light" : "dark";
            QTest::newRow(qPrintable(QStringLiteral("%1, text").arg(scheme))) << light << QStringLiteral("failedPrintsBannerText");
            QTest::newRow(qPrintable(QStringLiteral("%1, open").arg(scheme))) << light << QStringLiteral("failedPrintsBannerOpen");
        }
    }

    void bannerStandsOut()
    {
        QFETCH(bool, light);
        QFETCH(QString, widget);
        const ColorScheme& scheme = ColorScheme::forLightTheme(light);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(ThemeStyle::paletteFor(scheme));
        WaitingPrints prints;
        QWidget page;
        page.setStyleSheet(ThemeStyle::styleSheetFor(scheme));
        page.setPalette(ThemeStyle::paletteFor(scheme));
        page.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new FailedPrintsBanner(&prints, &page));
        column->addStretch();
        page.resize(800, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* shown = page.findChild<QWidget*>(widget);
        QVERIFY(shown && shown->isVisible());
        const QImage picture = page.grab().toImage();
        const double ratio = shownContrast(picture, QRect(shown->mapTo(&page, QPoint(0, 0)), shown->size()));
        QApplication::setPalette(before);
        QVERIFY2(ratio >= kText, qPrintable(QStringLiteral("%1:1 < %2:1").arg(ratio, 0, 'f', 2).arg(kText)));
    }
};

QTEST_MAIN(TestSchemeContrast)
#include "test_scheme_contrast.moc"
