#pragma once

#include <QUrl>

// Hands a link to whatever application the platform has for its scheme
// ("mailto", "tel", "whatsapp", web addresses...).
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // Whether some application took the link.
    virtual bool launch(const QUrl& url) = 0;
};
