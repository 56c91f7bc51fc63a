#pragma once

#include "ui/widgets/message_window.h"

#include <QString>

#include <chrono>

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

// How long the end of the program waits for the local store, at most.
inline constexpr std::chrono::milliseconds kShutDownLimit{10'000};

// Ends what start-up built, while the application object still exists: the
// printing and kitchen lists' last writes and the box's opening are let end,
// for at most the limit, then the registry's objects go, and with them the
// local store, whose box is closed here. False when the box's opening had
// not ended by then: the registry is left as it is, and the process must end
// without running static destructors (nothing of this run reached the box,
// and the opening itself writes nothing that can be left half done).
bool shutDown(ServiceRegistry& registry, std::chrono::milliseconds limit = kShutDownLimit);

// The per-user application-support folder of the platform.
QString supportFolder();

// A window that shows a message in place of the terminal, for a failed
// start-up step or a second copy of the program.
std::unique_ptr<MessageWindow> messageWindow(const QString& title, const QString& message);
