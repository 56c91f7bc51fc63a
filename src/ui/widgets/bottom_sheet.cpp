/*
 * Sizes and places a dialog on the bottom edge of its parent's window, then opens it window-modal.
 * open() calls place() before showing; place() can be called again alone, and does nothing for a
 * sheet without a parent.
 */
#include "ui/widgets/bottom_sheet.h"

#include <QDialog>
#include <QLayout>
#include <QScrollArea>

void BottomSheet::place(QDialog* sheet)
{
    const QWidget* window = sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr;
    if (!window)
        return;
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    // A scrolling column's content may have changed without telling the
    // sheet's layout, which keeps its last measure until told.
    if (sheet->layout())
        sheet->layout()->invalidate();
    const int width = std::min(area.width(), std::max(kMaxWidth, sheet->minimumWidth()));
    const int wanted = std::max(sheet->sizeHint().height(), sheet->minimumSizeHint().height());
    const int height = std::min(area.height(), wanted);
    // QRect::bottom() is top + height - 1, hence the + 1: in a window 700 high at y 0, a sheet 400
    // high starts at 699 + 1 - 400 = 300.
    sheet->setGeometry(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height);
}

void BottomSheet::open(QDialog* sheet)
{
    sheet->setWindowModality(Qt::WindowModal);
    place(sheet);
    sheet->open();
}

QSize BottomSheet::hintWithWholeColumn(QSize sheetHint, const QScrollArea* column)
{
    if (!column || !column->widget() || !column->isVisibleTo(column->window()))
        return sheetHint;
    const int frame = 2 * column->frameWidth();
    // Content 500 high in a 1-pixel frame needs 502; if the column's own hint is 200, the sheet
    // grows by 302.
    const int grown = column->widget()->sizeHint().height() + frame - column->sizeHint().height();
    if (grown > 0)
        sheetHint.rheight() += grown;
    return sheetHint;
}
