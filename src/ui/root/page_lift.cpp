#include "ui/root/page_lift.h"

#include "ui/root/field_in_view.h"
#include "ui/root/keyboard_area.h"
#include "ui/widgets/enter_to_next_field.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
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

// The nearest widget that holds both the field and its form's button.
QWidget* formOf(QWidget* field, const QWidget* action)
{
    QWidget* around = field->parentWidget();
    while (around && !around->isAncestorOf(action))
        around = around->parentWidget();
    return around;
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
    const QRect before = m_pages->geometry();
    m_scrolledInside = false;
    place(field, keyboard);
    if (m_pages && (m_pages->geometry() != before || m_scrolledInside))
        Q_EMIT moved(m_pages);
}

void PageLift::place(QWidget* field, const QRect& keyboard)
{
    if (!m_lifted)
        m_rest = m_pages->geometry();
    m_field = field;
    m_keyboard = keyboard;
    const QWidget* window = m_pages->window();
    if (!field || keyboard.isEmpty() || !keyboard.intersects(globalRect(window))) {
        m_pages->setGeometry(m_rest);
        m_lifted = false;
        m_action = nullptr;
        m_actionCovered = false;
        watch(nullptr, nullptr);
        return;
    }
    QWidget* action = mainActionOf(field, m_pages);
    m_action = action;
    watch(field, action);
    const auto actionRect = [action] { return action ? globalRect(action) : QRect(); };
    if (!m_lifted && offset(globalRect(field), actionRect(), keyboard.top()) == 0) {
        m_actionCovered = false;
        return;
    }
    // Shortened first, where the page can be: its lists give up the height.
    const QWidget* parent = m_pages->parentWidget();
    const int keyboardTop = parent ? parent->mapFromGlobal(keyboard.topLeft()).y() : keyboard.top();
    const QRect standing(m_rest.topLeft(), QSize(m_rest.width(), shortenedHeight(keyboardTop)));
    if (m_pages->geometry() != standing) {
        m_pages->setGeometry(standing);
        // Laid out now, so that the field is scrolled to where it ends up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    if (!FieldInView::reveal(field).isEmpty())
        m_scrolledInside = true;
    const int up = offset(globalRect(field), actionRect(), keyboard.top());
    m_pages->move(m_rest.topLeft() - QPoint(0, up));
    m_lifted = true;
    const QRect actionNow = actionRect();
    m_actionCovered = action && (actionNow.bottom() + 1 > keyboard.top() || actionNow.top() < globalRect(window).top());
}

int PageLift::shortenedHeight(int keyboardTop) const
{
    auto* stack = qobject_cast<QStackedWidget*>(m_pages.data());
    const QWidget* page = stack && stack->currentWidget() ? stack->currentWidget() : m_pages.data();
    const int room = keyboardTop - m_rest.top();
    // A page laid out by hand, or one that cannot be that short, keeps its
    // height and is only moved.
    if (!page->layout() || room >= m_rest.height())
        return m_rest.height();
    const int least = std::max(page->minimumSizeHint().height(), page->minimumHeight());
    return least <= room ? room : m_rest.height();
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
    if (type == QEvent::KeyPress && watched == m_field && m_actionCovered && m_action && m_action->isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only the form's last field sends it; the others hand on.
            if (QWidget* next = EnterToNextField::nextField(m_field, formOf(m_field, m_action))) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
            static_cast<QAbstractButton*>(m_action.data())->click();
            return true;
        }
    }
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
