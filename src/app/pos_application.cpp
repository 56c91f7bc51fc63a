/*
 * Wraps Qt's event delivery in a catch-all, so that an exception leaving an event handler is
 * logged as critical instead of ending the event loop.
 */
#include "app/pos_application.h"

#include "core/result/catch_pattern.h"

#include <QDebug>

PosApplication::PosApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool PosApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return onPlatformError(std::current_exception());
    }
}

bool onPlatformError(std::exception_ptr error)
{
    qCritical().noquote() << "Error no controlado:" << errorText(error);
    return true;
}
