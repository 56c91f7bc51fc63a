#pragma once

#include <QPoint>

class QWidget;

// A finger's drag as a touch screen that sends its touches as mouse events
// makes it: a press at `from` (the widget's coordinates), moves a few pixels
// at a time, one a frame (16 ms), to `from + by`, and the release there. A
// zero `by` is a tap.
void fingerDrag(QWidget* widget, QPoint from, QPoint by);
