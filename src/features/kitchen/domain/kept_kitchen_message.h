#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A kitchen message as the local store keeps it from the moment it goes to
// its screen until the screen has it or the message is dismissed: the very
// bytes to send again, and what the operator is shown of it.
struct KeptKitchenMessage {
    qint64 deviceId = 0;
    QString deviceName;
    QString deviceAddress; // where it was last sent
    qint64 ticketId = 0;
    QString ticketName;
    bool cancellation = false;
    QDateTime orderedAt;
    QDateTime lastAttemptAt;
    QString error;
    QByteArray message;
    // On its way to the screen now.
    bool delivering = false;
    // Failed at least once: it is listed for the operator.
    bool failedBefore = false;

    bool operator==(const KeptKitchenMessage&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("deviceId", self.deviceId);
        visit("deviceName", self.deviceName);
        visit("deviceAddress", self.deviceAddress);
        visit("ticketId", self.ticketId);
        visit("ticketName", self.ticketName);
        visit("cancellation", self.cancellation);
        visit("orderedAt", self.orderedAt);
        visit("lastAttemptAt", self.lastAttemptAt);
        visit("error", self.error);
        visit("message", self.message);
        visit("delivering", self.delivering);
        visit("failedBefore", self.failedBefore);
    }
};
