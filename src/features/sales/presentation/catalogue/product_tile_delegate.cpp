/*
 * Draws articles straight from the list model, by row number, either as a plain tile or as a list
 * row. The view asks sizeHint for the cell size and paint for the contents. Both follow the style
 * set on the delegate, and the setters do not tell the view, so a change of style needs a new
 * layout as well as a repaint.
 */
#include "features/sales/presentation/catalogue/product_tile_delegate.h"

#include "core/formats/money_format.h"
#include "features/sales/presentation/catalogue/article_list_model.h"
#include "ui/theme/color_from_hex.h"
#include "features/sales/presentation/catalogue/plain_tile_painter.h"

#include <QPainter>

namespace {

constexpr int kRowHeight = 56;
constexpr int kGap = 4;

// An article without a price gives an empty text, which makes paintPlainTile leave the bottom line
// to the name.
QString priceText(const Article& article)
{
    return article.price ? formatMoney(*article.price) : QString();
}

} // namespace

ProductTileDelegate::ProductTileDelegate(const ArticleListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QSize ProductTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    if (m_style == Style::row)
        return {option.rect.width() > 0 ? option.rect.width() : m_tileSize.width(), kRowHeight};
    return m_tileSize;
}

void ProductTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row is checked against the model the articles are read from, so a row past its end draws
    // nothing.
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Tiles are inset on each side: a 120 by 88 cell gets a 112 by 80 tile, which leaves 8 pixels
    // between tiles in touching cells.
    if (m_style == Style::row)
        paintRow(painter, option, index.row());
    else
        paintTile(painter, option.rect.adjusted(kGap, kGap, -kGap, -kGap), index.row());
    painter->restore();
}

void ProductTileDelegate::paintTile(QPainter* painter, const QRect& rect, int row) const
{
    const Article& article = m_model->articleAt(row);
    paintPlainTile(painter, rect, colorFromHex(article.color), article.name, priceText(article), false);
}

void ProductTileDelegate::paintRow(QPainter* painter, const QStyleOptionViewItem& option, int row) const
{
    const Article& article = m_model->articleAt(row);
    const QRect rect = option.rect;
    const QPalette& palette = option.palette;
    const QRect badge(rect.left() + 12, rect.center().y() - 12, 24, 24);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colorFromHex(article.color));
    painter->drawEllipse(badge);
    painter->setPen(palette.color(QPalette::Text));
    const QRect text = rect.adjusted(badge.right() + 12, 0, -12, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, article.name);
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, priceText(article));
    // The last row has no bottom border.
    if (row + 1 < m_model->rowCount()) {
        painter->setPen(palette.color(QPalette::Mid));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}
