#pragma once

#include "platform/url/url_launcher.h"

// The launcher of the desktop session (QDesktopServices).
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override;
};
