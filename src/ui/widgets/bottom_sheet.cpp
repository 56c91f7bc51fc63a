#include "ui/widgets/bottom_sheet.h"

#include <QDialog>

void BottomSheet::place(QDialog* sheet)
{
    const QWidget* window = sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr;
    if (!window)
        return;
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const int width = std::min(area.width(), std::max(kMaxWidth, sheet->minimumWidth()));
    const int wanted = std::max(sheet->sizeHint().height(), sheet->minimumSizeHint().height());
    const int height = std::min(area.height(), wanted);
    sheet->setGeometry(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height);
}

void BottomSheet::open(QDialog* sheet)
{
    sheet->setWindowModality(Qt::WindowModal);
    place(sheet);
    sheet->open();
}
