#include "ui/root/page_lift.h"

#include "ui/root/keyboard_area.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

// Room kept between what is lifted and the keyboard, and above the field.
constexpr int kMargin = 8;

QRect globalRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

bool isMainAction(const QPushButton* button)
{
    return button->isVisible()
        && (button->isDefault() || button->property("posRole").toString() == QLatin1String("filledButton"));
}

} // namespace

PageLift::PageLift(QWidget* pages, QObject* parent) : QObject(parent), m_pages(pages)
{
    QInputMethod* input = QGuiApplication::inputMethod();
    connect(input, &QInputMethod::keyboardRectangleChanged, this, &PageLift::follow);
    connect(input, &QInputMethod::visibleChanged, this, &PageLift::follow);
    connect(qApp, &QApplication::focusChanged, this, &PageLift::follow);
}

int PageLift::offset(const QRect& field, const QRect& action, int keyboardTop)
{
    const QRect kept = action.isNull() ? field : field.united(action);
    const int wanted = kept.bottom() + 1 + kMargin - keyboardTop;
    if (wanted <= 0)
        return 0;
    // The field comes first: the page stops where the field would leave the
    // top, unless even then the field is not clear of the keyboard.
    const int fieldClear = field.bottom() + 1 + kMargin - keyboardTop;
    const int mostUp = std::max(field.top() - kMargin, fieldClear);
    return std::max(0, std::min(wanted, mostUp));
}

QWidget* PageLift::mainActionOf(QWidget* field, const QWidget* pages)
{
    const int fieldMiddle = globalRect(field).center().y();
    for (QWidget* around = field->parentWidget(); around && around != pages; around = around->parentWidget()) {
        QPushButton* closest = nullptr;
        int closestDistance = INT_MAX;
        for (QPushButton* button : around->findChildren<QPushButton*>()) {
            if (!isMainAction(button))
                continue;
            const int distance = std::abs(globalRect(button).center().y() - fieldMiddle);
            if (distance < closestDistance) {
                closest = button;
                closestDistance = distance;
            }
        }
        if (closest)
            return closest;
    }
    return nullptr;
}

void PageLift::liftFor(QWidget* field, const QRect& keyboard)
{
    if (!m_pages)
        return;
    if (!m_lifted)
        m_rest = m_pages->pos();
    m_field = field;
    m_keyboard = keyboard;
    const QWidget* window = m_pages->window();
    if (!field || keyboard.isEmpty() || !keyboard.intersects(globalRect(window))) {
        m_pages->move(m_rest);
        m_lifted = false;
        watch(nullptr, nullptr);
        return;
    }
    // Measured where the pages stand when not lifted.
    const QPoint lifted = m_pages->pos() - m_rest;
    const QRect fieldAtRest = globalRect(field).translated(-lifted);
    QWidget* action = mainActionOf(field, m_pages);
    watch(field, action);
    const QRect actionAtRest = action ? globalRect(action).translated(-lifted) : QRect();
    const int up = offset(fieldAtRest, actionAtRest, keyboard.top());
    m_pages->move(m_rest - QPoint(0, up));
    m_lifted = up != 0;
}

QWidget* PageLift::focusedField() const
{
    QWidget* focus = QApplication::focusWidget();
    const bool onPage = focus && m_pages && m_pages->isAncestorOf(focus) && focus->window() == m_pages->window();
    return onPage ? focus : nullptr;
}

void PageLift::follow()
{
    QWidget* field = focusedField();
    const QRect keyboard = field ? KeyboardArea::onScreen() : QRect();
    if (!m_lifted || (field && !keyboard.isEmpty())) {
        liftFor(field, keyboard);
        return;
    }
    // The page goes down once the press that hid the keyboard is over.
    if (m_dropPending)
        return;
    m_dropPending = true;
    KeyboardArea::afterPress(this, [this] {
        m_dropPending = false;
        QWidget* now = focusedField();
        liftFor(now, now ? KeyboardArea::onScreen() : QRect());
    });
}

void PageLift::watch(QWidget* field, QWidget* action)
{
    for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    // The field, its button and every widget around them up to the pages:
    // a widget moved inside its parent hears of it, its children do not.
    for (QWidget* start : {field, action}) {
        for (QWidget* widget = start; widget && widget != m_pages; widget = widget->parentWidget()) {
            if (m_watched.contains(widget))
                continue;
            widget->installEventFilter(this);
            m_watched.append(widget);
        }
    }
}

bool PageLift::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
        && !m_followQueued) {
        // Once the layout has settled, not at each of its steps.
        m_followQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_followQueued = false;
                liftFor(m_field, m_keyboard);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
