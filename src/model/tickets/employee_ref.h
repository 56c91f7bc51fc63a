/*
 * Carries just the id and name of an employee inside ticket records, without role, PIN or
 * permissions; id 0 with an empty name counts as empty.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// The employee who owns a ticket.
struct EmployeeRef {
    qint64 id = 0;
    QString name;

    static EmployeeRef blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    static EmployeeRef fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const EmployeeRef&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
    }
};
