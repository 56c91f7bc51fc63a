#pragma once

#include "model/enums/screen_enums.h"

#include <QJsonObject>
#include <QString>

// A role of the employees, with its nine permissions.
struct Role {
    qint64 id = 0;
    qint64 userId = 0;
    QString name;
    bool acceptPayments = false;
    bool manageOpenTickets = false;
    bool deleteOpenTicketItems = false;
    bool openDrawerWithoutSale = false;
    bool viewAllReceipts = false;
    bool reprintReceipts = false;
    bool viewCashClosing = false;
    bool splitMergeTicketsItems = false;
    bool modifySettings = false;

    bool allows(RolePermission permission) const;

    // Reads the flags from snake-case keys; the writer uses the field names.
    static Role fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const Role&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit);
};

#include "model/staff/permission_flags.h"

template <class Self, class Visit>
void Role::fields(Self& self, Visit&& visit)
{
    visit("id", self.id);
    visit("userId", self.userId);
    visit("name", self.name);
    visitPermissionFlags(self, visit);
}
