/*
 * Sets up a line edit with a leading icon and reports typed edits to a callback. The icon takes
 * its colour from the palette, so changeEvent() makes it again when the palette changes.
 */
#include "ui/widgets/search_field.h"

#include "ui/theme/icon_font.h"

#include <QAction>
#include <QEvent>

SearchField::SearchField(std::function<void(const QString&)> onChanged, bool filled,
                         std::optional<QMargins> contentPadding, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("searchField"));
    setProperty("posField", true);
    setProperty("posFilled", filled);
    setPlaceholderText(QStringLiteral("Buscar"));
    setTextMargins(contentPadding.value_or(QMargins(12, 6, 12, 6)));
    m_glass = addAction(QIcon(), LeadingPosition);
    paintIcon();
    // textEdited leaves out setText(), so filling the field from code does not call back.
    if (onChanged)
        connect(this, &QLineEdit::textEdited, this, std::move(onChanged));
}

void SearchField::paintIcon()
{
    m_glass->setIcon(themedIcon(AppIcon::search, QPalette::PlaceholderText));
}

void SearchField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintIcon();
}
