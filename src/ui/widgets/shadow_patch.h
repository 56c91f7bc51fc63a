#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QPoint>

// How a card's shadow looks: the blur's reach, where the shadow falls, the
// card's corner and the shadow's colour (that of a Qt drop shadow).
struct ShadowLook {
    int blurRadius = 16;
    QPoint offset{0, 4};
    int cornerRadius = 0;
    QColor color{63, 63, 63, 180};

    bool operator==(const ShadowLook&) const = default;
};

// The shadow of a small card of the look, blurred once and kept (in Qt's
// pixmap cache) for every card of that look: corners and edges to draw
// around a card of any size. Inside its margins it is the same along each
// edge, so its middle stretches. The pixmap reaches blurRadius beyond the
// card on every side; the offset is not in it.
struct ShadowPatch {
    QPixmap pixmap;
    QMargins margins;
};

ShadowPatch shadowPatch(const ShadowLook& look, qreal devicePixelRatio);
