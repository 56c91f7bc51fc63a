#pragma once

#include "model/staff/restaurant.h"
#include "model/staff/tpv.h"

#include <QJsonObject>

// The terminal's choice of restaurant and terminal record.
struct AppPrefs {
    Restaurant restaurant;
    Tpv tpv;

    AppPrefs withRestaurant(const Restaurant& newRestaurant) const;
    AppPrefs withTpv(const Tpv& newTpv) const;

    // Only the restaurant is written.
    QJsonObject toJson() const;

    bool operator==(const AppPrefs&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("restaurant", self.restaurant);
        visit("tpv", self.tpv);
    }
};
