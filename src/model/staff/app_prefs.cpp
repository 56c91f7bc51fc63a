#include "model/staff/app_prefs.h"

AppPrefs AppPrefs::withRestaurant(const Restaurant& newRestaurant) const
{
    AppPrefs copy = *this;
    copy.restaurant = newRestaurant;
    return copy;
}

AppPrefs AppPrefs::withTpv(const Tpv& newTpv) const
{
    AppPrefs copy = *this;
    copy.tpv = newTpv;
    return copy;
}

QJsonObject AppPrefs::toJson() const
{
    return {{QStringLiteral("restaurant"), restaurant.toJson()}};
}
