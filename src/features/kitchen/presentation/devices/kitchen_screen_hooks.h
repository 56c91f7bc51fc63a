#pragma once

#include "core/state/controller.h"
#include "model/printing/printing_group.h"

#include <QList>
#include <QPointer>

#include <functional>

// What the kitchen-screens screens need of the application-wide session and
// configuration controllers.
struct KitchenScreenHooks {
    // The chosen terminal's id.
    std::function<qint64()> terminalId;
    // Publishes a state on every change of the session.
    QPointer<ControllerBase> session;
    // The printing groups of the configuration, in its order.
    std::function<QList<PrintingGroup>()> printingGroups;
    // Reloads the printers, which refreshes the printing groups from the server.
    std::function<void()> loadPrinters;
    // Publishes a state on every change of the configuration.
    QPointer<ControllerBase> configuration;
};
