/*
 * Paints a picker row as a round colour badge with the name and subtitle beside it, all read
 * through the model's roles.
 */
#include "features/sales/presentation/catalogue/picker_row_delegate.h"

#include "features/sales/presentation/catalogue/picker_entry_model.h"

#include <QPainter>

QSize PickerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), 64};
}

void PickerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view's painter is shared between rows, so pen, brush and render hint are restored
    // afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    const QRect badge(rect.left() + 8, rect.center().y() - 20, 40, 40);
    painter->setPen(Qt::NoPen);
    painter->setBrush(index.data(PickerEntryModel::ColorRole).value<QColor>());
    painter->drawEllipse(badge);
    const QRect text = rect.adjusted(badge.right() + 16, 8, -8, -8);
    painter->setPen(option.palette.color(QPalette::Text));
    // Name and subtitle share one rectangle; top and bottom alignment make them two lines.
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom, index.data(PickerEntryModel::SubtitleRole).toString());
    painter->restore();
}
