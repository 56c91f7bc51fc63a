#include "ui/widgets/floating_button.h"

#include <QToolButton>

QToolButton* floatingButton(AppIcon icon, const QString& objectName, const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setProperty("posRole", QStringLiteral("floatingButton"));
    // Drawn as text, so that it takes the colour the theme gives the tile.
    setIconGlyph(button, icon, 32);
    button->setMinimumSize(56, 56);
    button->setToolTip(toolTip);
    return button;
}

void placeFloatingButton(QToolButton* button, const QWidget* list)
{
    button->adjustSize();
    button->move(list->width() - button->width() - 24, list->height() - button->height() - 24);
    button->raise();
}
