#pragma once

#include "ui/widgets/message_window.h"

#include <QString>

#include <memory>

class QWidget;
class ServiceRegistry;

// The start-up sequence: resolves the support and store folders, fills the
// service registry, checks the time-zone database, registers the stored
// record types and builds the root view (whose first frame stays held until
// the session check ends). Returns the main window, or the text of the step
// that failed.
struct BootstrapOutcome {
    std::unique_ptr<QWidget> window;
    QString error;
};

BootstrapOutcome bootstrap(ServiceRegistry& registry);

// Ends what start-up built, while the application object still exists: the
// registry's objects go, and with them the local store, whose box is closed
// here (an opening still running is let end first).
void shutDown(ServiceRegistry& registry);

// The per-user application-support folder of the platform.
QString supportFolder();

// A window that shows a message in place of the terminal, for a failed
// start-up step or a second copy of the program.
std::unique_ptr<MessageWindow> messageWindow(const QString& title, const QString& message);
