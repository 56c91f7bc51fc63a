#pragma once

#include <QIcon>
#include <QPalette>
#include <QString>

class QColor;
class QLabel;

// The icons of the catalogue views, drawn from the application's icon font.
enum class CatalogueIcon { search, close, grid, list, back, options, add, info, category, empty, touch };

QIcon catalogueIcon(CatalogueIcon icon, const QColor& color, int size = 24);
// Drawn in the colour the palette gives the role when drawn: it follows a
// change of colour scheme.
QIcon themedCatalogueIcon(CatalogueIcon icon, QPalette::ColorRole role);
// Shows the icon as the label's text.
void setCatalogueGlyph(QLabel* label, CatalogueIcon icon, int pixelSize);
