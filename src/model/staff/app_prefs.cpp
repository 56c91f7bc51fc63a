/*
 * Makes copies of the preferences with one member replaced, leaving the original unchanged, and
 * builds their JSON from the restaurant's own.
 */
#include "model/staff/app_prefs.h"

#include "model/fields/copy_with.h"

AppPrefs AppPrefs::withRestaurant(const Restaurant& newRestaurant) const
{
    return copyWith(*this, &AppPrefs::restaurant, newRestaurant);
}

AppPrefs AppPrefs::withTpv(const Tpv& newTpv) const
{
    return copyWith(*this, &AppPrefs::tpv, newTpv);
}

QJsonObject AppPrefs::toJson() const
{
    return {{QStringLiteral("restaurant"), restaurant.toJson()}};
}
