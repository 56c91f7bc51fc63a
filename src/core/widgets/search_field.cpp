/*
 * A search box with its icon in front that reports the user's typing to a callback.
 */
#include "core/widgets/search_field.h"

#include "core/theme/icon_font.h"

SearchField::SearchField(std::function<void(const QString&)> onChanged, bool filled,
                         std::optional<QMargins> contentPadding, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("searchField"));
    setProperty("posField", true);
    setProperty("posFilled", filled);
    setPlaceholderText(QStringLiteral("Buscar"));
    setTextMargins(contentPadding.value_or(QMargins(12, 6, 12, 6)));
    addAction(iconFromGlyph(AppIcon::search, palette().color(QPalette::PlaceholderText), 24), LeadingPosition);
    // textEdited stays silent when code calls setText. An empty callback is not connected, since
    // calling it would throw.
    if (onChanged)
        connect(this, &QLineEdit::textEdited, this, std::move(onChanged));
}
