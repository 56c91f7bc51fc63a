/*
 * Combines the flag from setHeld() with a count of live tokens and acts only when isHeld() flips.
 * Whoever changes either one notes isHeld() first, then calls update(), which runs apply() and
 * emits heldChanged. apply() saves the state of each guarded widget in `wanted`, disables it, and
 * gives the state back at the end; the event filter catches enabling in between. Widgets are kept
 * by QPointer, so deleted ones are skipped.
 */
#include "ui/widgets/request_hold.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>

#include <utility>

RequestHold::Token::Token(RequestHold* hold) : m_hold(hold)
{
    if (hold) {
        // Read before the count changes: going from 0 to 1 token starts the hold, going from 1 to
        // 2 does nothing.
        const bool wasHeld = hold->isHeld();
        ++hold->m_tokens;
        hold->update(wasHeld);
    }
}

// The source is left empty, so its destructor does not end the request a second time.
RequestHold::Token::Token(Token&& other) noexcept : m_hold(std::exchange(other.m_hold, nullptr)) {}

RequestHold::Token& RequestHold::Token::operator=(Token&& other) noexcept
{
    if (this != &other) {
        release();
        m_hold = std::exchange(other.m_hold, nullptr);
    }
    return *this;
}

RequestHold::Token::~Token()
{
    release();
}

void RequestHold::Token::release()
{
    // Emptied before endToken(), so releasing again does nothing, even from a heldChanged handler.
    // The pointer is also null once the hold itself is gone.
    if (RequestHold* hold = std::exchange(m_hold, nullptr))
        hold->endToken();
}

RequestHold::RequestHold(QWidget* page) : QObject(page) {}

RequestHold::~RequestHold()
{
    // Lowered before the widgets are enabled, or the event filter would disable them again.
    if (!std::exchange(m_applied, false))
        return;
    // Widgets of other pages get their own states back; the page's own go with it.
    auto* page = qobject_cast<QWidget*>(parent());
    for (Guarded& guarded : m_guarded) {
        if (guarded.widget && !(page && (page == guarded.widget || page->isAncestorOf(guarded.widget))))
            guarded.widget->setEnabled(guarded.wanted);
    }
}

void RequestHold::guard(QWidget* widget)
{
    if (!widget || find(widget))
        return;
    // WA_ForceDisabled tells whether the widget itself was disabled; isEnabled() would also be
    // false for one that merely sits in a disabled parent.
    m_guarded.push_back({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
    widget->installEventFilter(this);
    if (m_applied)
        disable(widget);
}

void RequestHold::guard(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        guard(widget);
}

void RequestHold::addIndicator(QWidget* indicator)
{
    if (!indicator)
        return;
    m_indicators.emplace_back(indicator);
    indicator->setVisible(m_applied);
}

QProgressBar* RequestHold::makeIndicator(QWidget* parent, const QString& objectName)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    addIndicator(bar);
    return bar;
}

void RequestHold::setEnabledAfter(QWidget* widget, bool enabled)
{
    if (!widget)
        return;
    Guarded* guarded = find(widget);
    if (!guarded) {
        widget->setEnabled(enabled);
        return;
    }
    // This is the way to ask for a disabled state during a hold: a direct setEnabled(false) on a
    // widget already disabled sends no event, so the filter would not see it.
    guarded->wanted = enabled;
    if (!m_applied)
        widget->setEnabled(enabled);
}

void RequestHold::setHeld(bool held)
{
    if (held == m_stateHeld)
        return;
    const bool wasHeld = isHeld();
    m_stateHeld = held;
    update(wasHeld);
}

RequestHold::Token RequestHold::begin()
{
    return Token(this);
}

void RequestHold::endToken()
{
    const bool wasHeld = isHeld();
    if (m_tokens > 0)
        --m_tokens;
    update(wasHeld);
}

void RequestHold::update(bool wasHeld)
{
    const bool held = isHeld();
    if (held == wasHeld)
        return;
    apply(held);
    Q_EMIT heldChanged(held);
}

void RequestHold::apply(bool held)
{
    if (held) {
        // Read before anything is disabled, since a disabled widget loses the focus.
        QWidget* focus = QApplication::focusWidget();
        m_focus = nullptr;
        for (Guarded& guarded : m_guarded) {
            if (!guarded.widget)
                continue;
            // Taken afresh at each start, because the page may have called setEnabled() directly
            // since guard().
            guarded.wanted = !guarded.widget->testAttribute(Qt::WA_ForceDisabled);
            if (focus && (focus == guarded.widget || guarded.widget->isAncestorOf(focus)))
                m_focus = focus;
        }
        m_applied = true;
        for (Guarded& guarded : m_guarded)
            disable(guarded.widget);
    } else {
        m_applied = false;
        for (Guarded& guarded : m_guarded) {
            if (guarded.widget)
                guarded.widget->setEnabled(guarded.wanted);
        }
        // Typing carries on where it was when the request began.
        QWidget* focus = QApplication::focusWidget();
        // The focus goes back only if nothing has it, or just a container around the old input; a
        // field chosen in the meantime keeps it.
        if (m_focus && m_focus->isEnabled() && m_focus->isVisible() && (!focus || focus->isAncestorOf(m_focus)))
            m_focus->setFocus();
        m_focus = nullptr;
    }
    for (const QPointer<QWidget>& indicator : m_indicators) {
        if (indicator)
            indicator->setVisible(held);
    }
}

void RequestHold::disable(QWidget* widget)
{
    if (!widget)
        return;
    // Disabling an area also sends the change to guarded children inside it; the flag keeps the
    // event filter from taking that for the page's wish.
    m_disabling = true;
    widget->setEnabled(false);
    m_disabling = false;
}

bool RequestHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && m_applied && !m_disabling) {
        auto* widget = static_cast<QWidget*>(watched);
        // Enabled by its page while held: kept for the end of the hold.
        if (Guarded* guarded = find(widget); guarded && !widget->testAttribute(Qt::WA_ForceDisabled)) {
            guarded->wanted = true;
            disable(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

RequestHold::Guarded* RequestHold::find(const QWidget* widget)
{
    for (Guarded& guarded : m_guarded) {
        if (guarded.widget == widget)
            return &guarded;
    }
    return nullptr;
}
