#pragma once

#include <QIcon>
#include <QString>

class QColor;
class QLabel;

// The icons of the catalogue views, from the Material Icons font (a plain
// sign when the font is missing).
enum class CatalogueIcon { search, close, grid, list, back, options, add, info, category, empty, touch };

QIcon catalogueIcon(CatalogueIcon icon, const QColor& color, int size = 24);
// Shows the icon as the label's text.
void setCatalogueGlyph(QLabel* label, CatalogueIcon icon, int pixelSize);
