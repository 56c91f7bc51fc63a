#pragma once

#include <QObject>

// The jobs that did not reach their printers and the kitchen messages that
// did not reach their screens; they all wait on the failed-print page.
class FailedPrints : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int count() const = 0;
    // Jobs and messages still on their way to their device.
    virtual int pending() const = 0;

Q_SIGNALS:
    // The count, the pending work or the list behind them changed.
    void changed();
};
