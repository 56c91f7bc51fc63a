#pragma once

#include <QString>

#include <memory>

class QWidget;

// The start-up sequence: resolves the support and store folders, fills the
// service registry, checks the time-zone database, registers the stored
// record types and builds the root view (whose first frame stays held until
// the session check ends). Returns the main window, or the text of the step
// that failed.
struct BootstrapOutcome {
    std::unique_ptr<QWidget> window;
    QString error;
};

BootstrapOutcome bootstrap();

// The window shown instead of the terminal when a start-up step fails.
std::unique_ptr<QWidget> startupErrorWindow(const QString& message);
