/*
 * Holds one restaurant entry of an employee's access list, refused by default; Employee::worksIn
 * counts an entry only when its flag is true.
 */
#pragma once

#include <QJsonObject>

// Whether an employee may work in one restaurant.
struct EmployeeAccess {
    qint64 restaurantId = 0;
    bool allowed = false;

    static EmployeeAccess fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const EmployeeAccess&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("restaurantId", self.restaurantId);
        visit("allowed", self.allowed);
    }
};
