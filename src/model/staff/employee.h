#pragma once

#include "model/enums/screen_enums.h"
#include "model/staff/employee_access.h"
#include "model/staff/role.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// An employee of the restaurant, with the permissions of the role joined in.
// A shift holds its employees without accesses, role name and permissions.
struct Employee {
    qint64 id = 0;
    QString name;
    QString email;
    QString phone;
    qint64 roleId = 0;
    QString pin; // as the server sends it; the local store keeps only a digest
    QList<EmployeeAccess> accesses;
    std::optional<QString> rolName;
    bool acceptPayments = false;
    bool manageOpenTickets = false;
    bool deleteOpenTicketItems = false;
    bool openDrawerWithoutSale = false;
    bool viewAllReceipts = false;
    bool reprintReceipts = false;
    bool viewCashClosing = false;
    bool splitMergeTicketsItems = false;
    bool modifySettings = false;

    static Employee blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    bool allows(RolePermission permission) const;
    // True when an allowed access names this restaurant.
    bool worksIn(qint64 restaurantId) const;
    // A copy carrying the name and permissions of the employee's role (the
    // first role with the employee's roleId). Without such a role the copy
    // has no role name and no permission, so the employee can still sign in
    // but every guarded action asks for an authorising PIN.
    Employee withRole(const QList<Role>& roles) const;

    // An element of the employee search.
    static Employee fromJson(const QJsonObject& json);
    // The employee of a shift ("employee" or "employeeClosed").
    static Employee fromShiftJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // The keys of a shift's employee: id, name, email, phone, roleId, pin.
    QJsonObject toShiftJson() const;

    bool operator==(const Employee&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit);
};

#include "model/staff/permission_flags.h"

template <class Self, class Visit>
void Employee::fields(Self& self, Visit&& visit)
{
    visit("id", self.id);
    visit("name", self.name);
    visit("email", self.email);
    visit("phone", self.phone);
    visit("roleId", self.roleId);
    visit("pin", self.pin);
    visit("accesses", self.accesses);
    visit("rolName", self.rolName);
    visitPermissionFlags(self, visit);
}
