#pragma once

#include "core/kitchen/undelivered_kitchen_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

// The kitchen messages that did not reach their screen, kept (in the local
// store too, so a restart lists them again) until they are delivered by a
// retry or dismissed. The application holds one list
// (registry: UndeliveredKitchenMessages).
class UndeliveredKitchenMessages : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Oldest first.
    virtual QList<UndeliveredKitchenMessage> messages() const = 0;
    // Messages on their way to their screen now (a retry included).
    virtual int inFlight() const = 0;

    // Sends the message again, to the screen's stored address; true once it
    // was delivered (and left the list). A message already being retried is
    // not sent twice.
    virtual QCoro::Task<bool> retry(quint64 id) = 0;
    // Every message, one screen's messages in their order.
    virtual QCoro::Task<void> retryAll() = 0;
    virtual void dismiss(quint64 id) = 0;
    virtual void dismissAll() = 0;

Q_SIGNALS:
    void changed();
};
