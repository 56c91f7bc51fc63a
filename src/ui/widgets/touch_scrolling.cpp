#include "ui/widgets/touch_scrolling.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace {

QScrollerProperties touchProperties(QScroller* scroller)
{
    QScrollerProperties properties = scroller->scrollerProperties();
    // The default holds every press back for a quarter of a second, in case
    // it becomes a drag: every tap would wait as long. The press goes on at
    // once instead, and a drag that follows cancels it (its release lands
    // outside whatever was pressed).
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    return properties;
}

} // namespace

void TouchScrolling::enable(QAbstractScrollArea* area)
{
    QWidget* viewport = area->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    scroller->setScrollerProperties(touchProperties(scroller));
    // Item views otherwise jump a whole row at a time under the finger.
    if (auto* view = qobject_cast<QAbstractItemView*>(area)) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    area->setProperty("posTouchScrolling", true);
}

bool TouchScrolling::isEnabled(const QAbstractScrollArea* area)
{
    return area->property("posTouchScrolling").toBool() && QScroller::hasScroller(area->viewport());
}
