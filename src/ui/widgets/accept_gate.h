#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <vector>

class LabeledTextField;
class QAbstractButton;
class RequestHold;

// The accept buttons of a form with amount fields: disabled while any watched
// field shows a refusal, so a refused amount is never taken (Enter and a click
// alike). The page may add a condition of its own (`setReady`). When the
// buttons are guarded by the page's hold, the state goes through it.
class AcceptGate : public QObject {
    Q_OBJECT
public:
    AcceptGate(std::initializer_list<QAbstractButton*> accept, RequestHold* hold, QObject* parent);

    void watch(LabeledTextField* field);
    void setReady(bool ready);

    bool isOpen() const;

private:
    void apply();

    std::vector<QPointer<QAbstractButton>> m_accept;
    // Held as plain objects: a field is let go from its `destroyed` signal,
    // when only its QObject part is left to look at.
    std::vector<QPointer<QObject>> m_fields;
    QPointer<RequestHold> m_hold;
    bool m_ready = true;
};
