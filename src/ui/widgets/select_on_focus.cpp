/*
 * Watches one line edit through an event filter that is also its child, so it goes with the field.
 * A focus gained by mouse raises m_tapGaveFocus, which covers that one tap until its release or
 * the loss of focus.
 */
#include "ui/widgets/select_on_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

SelectOnFocus::SelectOnFocus(QLineEdit* field) : QObject(field), m_field(field)
{
    setObjectName(QStringLiteral("selectOnFocus"));
}

void SelectOnFocus::install(QLineEdit* field)
{
    // A second install() finds the first filter and adds none.
    if (field->findChild<SelectOnFocus*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    field->installEventFilter(new SelectOnFocus(field));
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_tapGaveFocus = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        // After the press that gave the focus has placed its cursor.
        QTimer::singleShot(0, m_field, [field = m_field] {
            // The focus may have moved on before this queued call runs.
            if (field->hasFocus())
                field->selectAll();
        });
        break;
    case QEvent::MouseMove:
        // A finger that trembles while pressing does not undo the selection.
        if (m_tapGaveFocus)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // Selects again at the end of the focusing tap; later taps find the flag down and place
        // the cursor.
        if (m_tapGaveFocus) {
            m_tapGaveFocus = false;
            m_field->selectAll();
        }
        break;
    case QEvent::FocusOut:
        m_tapGaveFocus = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
