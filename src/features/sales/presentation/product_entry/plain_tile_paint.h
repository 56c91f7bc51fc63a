#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

// The plain coloured tile of an article or a category: corners of radius 12
// filled with its colour, the name centred on at most two lines in black or
// white (whichever reads on the colour), and, for a category, the marker
// icon in the top right corner. Drawn by the product tiles and the
// quick-access cells alike.
void paintPlainProductTile(QPainter* painter, const QRect& rect, const QColor& color, const QString& name,
                           bool showIcon);
