/*
 * Joins the watched fields' error state and the page's ready flag into one answer that enables or
 * disables the accept buttons. A changed error text, a destroyed field, a new watch and setReady
 * all end in apply(), which works the state out afresh. Buttons, fields and hold are weak
 * pointers, so they may go before the gate does.
 */
#include "ui/widgets/accept_gate.h"

#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/request_hold.h"

#include <QAbstractButton>

#include <algorithm>

AcceptGate::AcceptGate(std::initializer_list<QAbstractButton*> accept, RequestHold* hold, QObject* parent)
    : QObject(parent), m_hold(hold)
{
    for (QAbstractButton* button : accept)
        m_accept.emplace_back(button);
    apply();
}

void AcceptGate::watch(LabeledTextField* field)
{
    if (!field)
        return;
    m_fields.emplace_back(field);
    connect(field, &LabeledTextField::errorTextChanged, this, &AcceptGate::apply);
    // A field taken away no longer holds the form back.
    connect(field, &QObject::destroyed, this, [this](QObject* gone) {
        // QPointers are already cleared when destroyed is emitted, so it is the null test that
        // finds the departed field.
        std::erase_if(m_fields, [gone](const QPointer<QObject>& watched) { return !watched || watched == gone; });
        apply();
    });
    apply();
}

void AcceptGate::setReady(bool ready)
{
    m_ready = ready;
    apply();
}

bool AcceptGate::isOpen() const
{
    return m_ready && std::none_of(m_fields.begin(), m_fields.end(), [](const QPointer<QObject>& watched) {
               // A cleared entry casts to null and does not keep the gate shut.
               const auto* field = qobject_cast<const LabeledTextField*>(watched.data());
               return field && field->errorText().has_value();
           });
}

void AcceptGate::apply()
{
    const bool open = isOpen();
    for (const QPointer<QAbstractButton>& button : m_accept) {
        if (!button)
            continue;
        if (m_hold)
            m_hold->setEnabledAfter(button, open);
        else
            button->setEnabled(open);
    }
}
