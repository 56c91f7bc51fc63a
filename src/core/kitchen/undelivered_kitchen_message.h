#pragma once

#include <QDateTime>
#include <QString>

// A message a kitchen screen did not receive, as the employee sees it.
struct UndeliveredKitchenMessage {
    quint64 id = 0; // the list's own key
    qint64 deviceId = 0;
    QString deviceName;
    QString deviceAddress;
    qint64 ticketId = 0;
    QString ticketName;
    bool cancellation = false;
    QDateTime orderedAt;     // when the message was built
    QDateTime lastAttemptAt; // when it last failed
    QString error;           // why, for the employee
    bool retrying = false;

    bool operator==(const UndeliveredKitchenMessage&) const = default;
};
