/*
 * Publishes the platform's name with ready set: fixed to "windows" in a Windows build, otherwise
 * Qt's product type at run time.
 */
#include "features/session/terminal/presentation/platform_controller.h"

#include <QSysInfo>

PlatformController::PlatformController(QObject* parent) : Controller<PlatformState>(PlatformState{}, parent)
{
}

void PlatformController::detectPlatform()
{
#ifdef Q_OS_WIN
    const QString platform = QStringLiteral("windows");
#else
    const QString platform = QSysInfo::productType();
#endif
    emitState(PlatformState{true, platform});
}
