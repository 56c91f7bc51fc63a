#pragma once

#include "model/enums/screen_enums.h"

#include <QList>
#include <QString>

// One way of reaching the support team.
struct SupportContact {
    ContactType type;
    QString value;

    bool operator==(const SupportContact&) const = default;
};

// What the support screen shows; fixed for this build.
struct SupportInfo {
    QList<SupportContact> contacts;
    QString address;
    QString facebookHost;
    QString instagramHost;

    static SupportInfo shipped();
};
