#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The terminal record ("TPV") the terminal is bound to.
struct Tpv {
    qint64 id = 0;
    QString name;
    qint64 restaurantId = 0;
    bool active = false; // in use by a device
    std::optional<qint64> currentShiftId; // none or 0: no open shift

    static Tpv blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // A copy with this current shift (none given: no shift).
    Tpv withCurrentShiftId(std::optional<qint64> shiftId = std::nullopt) const;

    // One terminal of the terminal list; its open shift is the first of "shifts".
    static Tpv fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const Tpv&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("restaurantId", self.restaurantId);
        visit("active", self.active);
        visit("currentShiftId", self.currentShiftId);
    }
};
