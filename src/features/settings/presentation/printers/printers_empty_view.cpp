/*
 * Builds the notice for a list without printers: a large grey print icon over a line of text. The
 * stretches above and below share the spare height equally, which keeps the pair in the middle
 * whatever the size of the list.
 */
#include "features/settings/presentation/printers/printers_empty_view.h"

#include "ui/theme/icon_font.h"

#include <QLabel>
#include <QVBoxLayout>

PrintersEmptyView::PrintersEmptyView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("printersEmptyView"));
    auto* icon = new QLabel(this);
    setIconGlyph(icon, AppIcon::print, 64);
    icon->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    icon->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("No se han registrado impresoras"), this);
    text->setObjectName(QStringLiteral("printersEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(icon);
    layout->addWidget(text);
    layout->addStretch();
}
