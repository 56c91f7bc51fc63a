/*
 * Takes a press anywhere in the check box's rectangle, and lets other widgets stand in for it.
 * Labels given to takeTapsOf() are watched through the event filter, which turns a left release
 * inside one into click().
 */
#include "ui/widgets/touch_check_box.h"

#include <QMouseEvent>

TouchCheckBox::TouchCheckBox(QWidget* parent) : TouchCheckBox(QString(), parent) {}

TouchCheckBox::TouchCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // The theme gives the row its height and a bare box its width.
    setProperty("posBare", text.isEmpty());
}

void TouchCheckBox::takeTapsOf(QWidget* label)
{
    label->installEventFilter(this);
    m_labels.append(label);
}

bool TouchCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

bool TouchCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_labels.contains(qobject_cast<QWidget*>(watched)))
        return QCheckBox::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    auto* label = static_cast<QWidget*>(watched);
    // A release dragged off the label does not toggle the box, nor does one while the box is
    // disabled; both are still kept from the label.
    if (type == QEvent::MouseButtonRelease && isEnabled() && label->rect().contains(mouse->position().toPoint()))
        click();
    return true;
}
