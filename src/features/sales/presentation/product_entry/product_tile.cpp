/*
 * Shows an article either as a plain coloured tile or as a list row with swatch, name and
 * subtitle, following the style in the sale data. The outer widget stays in place while the view
 * inside it is replaced when the style changes. Both kinds of view report to the same tap method,
 * which passes the current article to one stored action.
 */
#include "features/sales/presentation/product_entry/product_tile.h"

#include "core/formats/money_format.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/product_entry/plain_product_tile.h"
#include "features/sales/presentation/product_entry/product_entry.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "ui/theme/color_from_hex.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int kSwatch = 50;

// A list row that runs its action when tapped.
class TileRow : public QWidget {
public:
    TileRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Delegates with an empty action and sets it afterwards, because the action needs this tile as the
// opener. The view built in between is unaffected, since tap reads the action only when it runs.
ProductTile::ProductTile(const Article& article, SaleDataController& saleData, CurrentOrderController& order,
                         bool isLast, bool plainOnly, QWidget* parent)
    : ProductTile(article, saleData, {}, isLast, plainOnly, parent)
{
    QPointer<CurrentOrderController> guard(&order);
    m_onTap = [this, guard](const Article& tapped) {
        if (guard)
            product_entry::addArticle(tapped, *guard, *this);
    };
}

ProductTile::ProductTile(const Article& article, SaleDataController& saleData,
                         std::function<void(const Article&)> onTap, bool isLast, bool plainOnly, QWidget* parent)
    : QWidget(parent), m_article(article), m_saleData(&saleData), m_onTap(std::move(onTap)), m_isLast(isLast),
      m_plainOnly(plainOnly)
{
    setObjectName(QStringLiteral("productTile"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // This fires on every change of the sale data; rebuild returns early unless the tile style has
    // changed.
    connect(&saleData, &ControllerBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void ProductTile::setArticle(const Article& article, bool isLast)
{
    // A list row also shows the price or the variants, so the whole article counts.
    const bool same = article == m_article && isLast == m_isLast;
    // Stored before the view is touched, as both branches below read the new values.
    m_article = article;
    m_isLast = isLast;
    if (same)
        return;
    // A plain tile takes the new name and colour; a list row is built again.
    if (auto* plain = qobject_cast<PlainProductTile*>(m_view); plain && !m_listRow)
        plain->setContent(m_article.name, m_article.color);
    else
        rebuild(true);
}

// Variants win over a price: an article with three variants and a price of 5 shows "3 variantes".
// A dash means it has neither.
QString ProductTile::subtitle(const Article& article)
{
    if (article.variants.size() == 1)
        return QStringLiteral("1 variante");
    if (!article.variants.isEmpty())
        return QStringLiteral("%1 variantes").arg(article.variants.size());
    if (!article.price)
        return QStringLiteral("-");
    return formatShortestMoney(*article.price);
}

// Replaces the view when there is none yet or its kind changes. force is for new content in a list
// row, where the kind is the same but the labels are out of date.
void ProductTile::rebuild(bool force)
{
    const bool listRow = !m_plainOnly && m_saleData && m_saleData->state().tileStyle;
    if (m_view && listRow == m_listRow && !force)
        return;
    m_listRow = listRow;
    // Deleting the old view also takes it out of the layout, so the layout holds one view at a
    // time.
    delete m_view;
    if (!listRow) {
        m_view = new PlainProductTile(m_article.name, [this] { tap(); }, m_article.color, false, this);
    } else {
        auto* row = new TileRow([this] { tap(); }, this);
        row->setObjectName(QStringLiteral("productTileRow"));
        auto* line = new QHBoxLayout(row);
        auto* swatch = new QLabel(row);
        swatch->setObjectName(QStringLiteral("productTileSwatch"));
        swatch->setFixedSize(kSwatch, kSwatch);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 12px;")
                                  .arg(colorFromHex(m_article.color).name(QColor::HexArgb)));
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(m_article.name, row);
        title->setObjectName(QStringLiteral("productTileName"));
        title->setWordWrap(true);
        // Room for two lines of the name: with a line spacing of 18 the limit is 38 pixels, and a
        // longer name is cut off.
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
        auto* sub = new QLabel(subtitle(m_article), row);
        sub->setObjectName(QStringLiteral("productTileSubtitle"));
        texts->addWidget(title);
        texts->addWidget(sub);
        line->addWidget(swatch);
        line->addLayout(texts, 1);
        // The selector names the row, so the labels inside it don't get the border too.
        if (!m_isLast)
            row->setStyleSheet(QStringLiteral("#productTileRow { border-bottom: 1px solid #E0E0E0; }"));
        m_view = row;
    }
    layout()->addWidget(m_view);
}

void ProductTile::tap()
{
    // The article is read at tap time, so a plain tile that was kept by setArticle still passes on
    // the new one, even when only its price changed.
    if (m_onTap)
        m_onTap(m_article);
}
