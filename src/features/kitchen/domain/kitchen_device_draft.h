#pragma once

#include <QList>
#include <QString>

// A kitchen screen as the device form sends it to the back office.
struct KitchenDeviceDraft {
    QString address;
    QString name;
    QList<qint64> groupIds;
    qint64 tpvId = 0;

    bool operator==(const KitchenDeviceDraft&) const = default;
};
