#pragma once

#include <QApplication>

#include <exception>

// The application object; its event delivery is the platform-level error
// hook: an error escaping a view callback is reported and counted handled.
class PosApplication : public QApplication {
public:
    PosApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Reports an error raised by the view layer and tells the caller it was handled.
bool onPlatformError(std::exception_ptr error);
