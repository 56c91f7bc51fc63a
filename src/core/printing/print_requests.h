#pragma once

#include "core/printing/printing_activity.h"
#include "core/printing/printing_events.h"
#include "core/state/controller.h"

#include <QString>

// A printing controller as other features see it: they hand it events and
// watch its activity, which may change with every stateChanged.
class PrintRequests : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    // Starts handling the event at once; the caller does not wait.
    virtual void add(const PrintingEvent& event) = 0;
    virtual PrintingActivity activity() const = 0;

Q_SIGNALS:
    // A notice for the operator ("No se encontraron impresoras", ...),
    // signalled once for the event that caused it.
    void noticed(const QString& text);
};
