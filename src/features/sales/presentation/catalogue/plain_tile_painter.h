#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

// The plain coloured tile of an article or a category: its name (and price)
// on its colour; a category carries a marker in its corner.
void paintPlainTile(QPainter* painter, const QRect& rect, const QColor& fill, const QString& name,
                    const QString& price, bool categoryMarker);
