/*
 * Breaks a drag into evenly spaced mouse moves, about 8 pixels along its longer axis.
 */
#include "support/finger_drag.h"

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

void fingerDrag(QWidget* widget, QPoint from, QPoint by)
{
    constexpr int kStep = 8;
    constexpr int kFrameMs = 16;
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // By (20, 100) makes 12 moves; under 8 pixels there is only press and release.
    const int steps = std::max(std::abs(by.x()), std::abs(by.y())) / kStep;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(widget, from + by * i / steps, kFrameMs);
        // A drag moves what it drags at the screen's next frame.
        QTest::qWait(kFrameMs);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, from + by, kFrameMs);
}
