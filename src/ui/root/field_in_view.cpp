#include "ui/root/field_in_view.h"

#include "ui/root/keyboard_area.h"
#include "ui/root/touch_keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

// Room kept around the field inside the area that scrolls.
constexpr int kMargin = 8;

QScrollArea* scrollAreaAround(QWidget* widget)
{
    for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(around); area && area->widget() && area->widget()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

// Scrolls `area` the least for the whole of `child` to show, with room
// around it; its top when it is taller than the area. (The toolkit's own
// ensureWidgetVisible shows a focused field's text cursor only, not the
// field.)
void showWhole(QScrollArea* area, const QWidget* child)
{
    const QRect wanted =
        QRect(child->mapTo(area->widget(), QPoint(0, 0)), child->size()).adjusted(0, -kMargin, 0, kMargin);
    QScrollBar* bar = area->verticalScrollBar();
    const int height = area->viewport()->height();
    if (wanted.height() > height || wanted.top() < bar->value())
        bar->setValue(wanted.top());
    else if (wanted.bottom() >= bar->value() + height)
        bar->setValue(wanted.bottom() + 1 - height);
}

} // namespace

FieldInView::FieldInView(QObject* parent) : QObject(parent)
{
    QInputMethod* input = QGuiApplication::inputMethod();
    connect(input, &QInputMethod::keyboardRectangleChanged, this, &FieldInView::follow);
    connect(input, &QInputMethod::visibleChanged, this, &FieldInView::follow);
    connect(qApp, &QApplication::focusChanged, this, &FieldInView::follow);
}

QList<QWidget*> FieldInView::reveal(QWidget* field)
{
    QList<QWidget*> scrolled;
    for (QScrollArea* area = scrollAreaAround(field); area; area = scrollAreaAround(area)) {
        const int before = area->verticalScrollBar()->value();
        QWidget* content = area->widget();
        // The field's own box (its label, its refusal) when it fits; the
        // field itself wins when not.
        QWidget* box = field->parentWidget();
        if (box && box != content && content->isAncestorOf(box)
            && box->height() + 2 * kMargin <= area->viewport()->height())
            showWhole(area, box);
        showWhole(area, field);
        if (area->verticalScrollBar()->value() != before)
            scrolled.append(area->viewport());
        field = area;
    }
    return scrolled;
}

void FieldInView::follow()
{
    QWidget* focus = QApplication::focusWidget();
    const bool typing = focus && TouchKeyboard::takesText(focus) && !KeyboardArea::onScreen().isEmpty();
    m_field = typing ? focus : nullptr;
    watch(m_field);
    if (m_field)
        revealLater();
}

void FieldInView::revealLater()
{
    if (m_revealQueued)
        return;
    m_revealQueued = true;
    // Once the layout has settled, not at each of its steps.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_revealQueued = false;
            if (!m_field)
                return;
            for (QWidget* area : reveal(m_field))
                Q_EMIT scrolled(area);
        },
        Qt::QueuedConnection);
}

void FieldInView::watch(QWidget* field)
{
    for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    if (!field)
        return;
    // What scrolls around the field: its viewport shrinks with its form,
    // its content grows with it.
    for (QScrollArea* area = scrollAreaAround(field); area; area = scrollAreaAround(area)) {
        for (QWidget* widget : {area->viewport(), area->widget()}) {
            widget->installEventFilter(this);
            m_watched.append(widget);
        }
    }
}

bool FieldInView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_field)
        revealLater();
    return QObject::eventFilter(watched, event);
}
