#pragma once

#include <QIcon>
#include <QString>

class QColor;
class QLabel;

// The icons of the catalogue views, drawn from the application's icon font.
enum class CatalogueIcon { search, close, grid, list, back, options, add, info, category, empty, touch };

QIcon catalogueIcon(CatalogueIcon icon, const QColor& color, int size = 24);
// Shows the icon as the label's text.
void setCatalogueGlyph(QLabel* label, CatalogueIcon icon, int pixelSize);
