/*
 * Hands the link to QDesktopServices and returns its answer unchanged.
 */
#include "platform/url/desktop_url_launcher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::launch(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
