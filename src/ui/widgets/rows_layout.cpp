/*
 * Stacks its items from the top at full width, asking each for its height at that width. Items
 * that report themselves empty, such as those of hidden widgets, take neither height nor gap in
 * any of the measures. sizeHint(), heightForWidth() and setGeometry() must agree on gaps and
 * margins, or the rows would not fit the height the layout asked for. The layout owns its items,
 * not the widgets in them.
 */
#include "ui/widgets/rows_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

RowsLayout::RowsLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

RowsLayout::~RowsLayout()
{
    // QLayout does not delete the items of a subclass, so they are freed here; deleting an item
    // leaves its widget alone.
    while (QLayoutItem* row = takeAt(0))
        delete row;
}

void RowsLayout::insertWidget(int index, QWidget* widget)
{
    // Makes the widget a child of the layout's parent widget. The index is then clamped: with 3
    // rows, 9 appends and -1 puts the row first.
    addChildWidget(widget);
    // The widget's own item keeps its measures until the widget changes.
    m_rows.insert(std::clamp(index, 0, int(m_rows.size())), new QWidgetItemV2(widget));
    invalidate();
}

void RowsLayout::addItem(QLayoutItem* item)
{
    m_rows.append(item);
    invalidate();
}

int RowsLayout::count() const
{
    return int(m_rows.size());
}

QLayoutItem* RowsLayout::itemAt(int index) const
{
    // Null past the end is how Qt's own loops over a layout know where to stop.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

QLayoutItem* RowsLayout::takeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return nullptr;
    // The item now belongs to the caller, who has to delete it.
    QLayoutItem* row = m_rows.takeAt(index);
    invalidate();
    return row;
}

int RowsLayout::gap() const
{
    if (const int set = spacing(); set >= 0)
        return set;
    // Unset: the style's gap between stacked widgets, as a box layout takes it.
    const QWidget* widget = parentWidget();
    return widget ? std::max(0, widget->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, widget)) : 0;
}

int RowsLayout::rowHeight(QLayoutItem* row, int width) const
{
    return row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
}

QSize RowsLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* row : m_rows) {
        if (row->isEmpty())
            continue;
        const QSize hint = row->sizeHint();
        width = std::max(width, hint.width());
        height += hint.height();
        ++shown;
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(),
            height + std::max(0, shown - 1) * gap() + margins.top() + margins.bottom()};
}

QSize RowsLayout::minimumSize() const
{
    // The height follows the width: the widest row's minimum is what binds.
    int width = 0;
    for (QLayoutItem* row : m_rows)
        if (!row->isEmpty())
            width = std::max(width, row->minimumSize().width());
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), margins.top() + margins.bottom()};
}

bool RowsLayout::hasHeightForWidth() const
{
    return true;
}

int RowsLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = 0;
    int shown = 0;
    for (QLayoutItem* row : m_rows) {
        if (row->isEmpty())
            continue;
        // Measured at the inner width, the same that setGeometry() gives the row; the full width
        // could wrap a text into fewer lines.
        height += rowHeight(row, inner);
        ++shown;
    }
    // Three shown rows of 20 with a gap of 6 make 60 + 12 = 72 plus margins. The max() keeps an
    // empty column from subtracting a gap.
    return height + std::max(0, shown - 1) * gap() + margins.top() + margins.bottom();
}

int RowsLayout::minimumHeightForWidth(int width) const
{
    // The full height is also the least one, so rows are not squeezed.
    return heightForWidth(width);
}

void RowsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    // Asked once: under a style sheet each asking goes through its rules.
    const int between = gap();
    int top = inner.top();
    for (QLayoutItem* row : m_rows) {
        if (row->isEmpty())
            continue;
        const int height = rowHeight(row, inner.width());
        row->setGeometry(QRect(inner.left(), top, inner.width(), height));
        // Rows of 20 and 30 with a gap of 6 start at 0 and 26, and the next at 62. Height left
        // over stays blank below the last row.
        top += height + between;
    }
}
