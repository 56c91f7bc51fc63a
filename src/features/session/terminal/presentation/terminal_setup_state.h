#pragma once

#include "core/result/failure.h"
#include "features/session/sign_in/domain/session_entities.h"
#include "model/enums/status_enums.h"

#include <QList>
#include <QString>

// The choice of restaurant and terminal: what is offered, what is chosen,
// and how loading and saving went.
struct TerminalSetupState {
    BlocDataStatus loadStatus = BlocDataStatus::initial;
    BlocDataStatus saveStatus = BlocDataStatus::initial;
    QList<Restaurant> restaurants;
    Restaurant selectedRestaurant;
    QList<Tpv> tpvs;
    Tpv selectedTpv;
    QString message;
    // What the last failure was; message is its text for the operator.
    Failure::Cause failureCause = Failure::Cause::Other;
    AppPrefs savedPrefs;

    // The terminals offered for the chosen restaurant: its own, and those
    // that belong to none. Another restaurant's terminal is not offered.
    QList<Tpv> offeredTpvs() const
    {
        QList<Tpv> offered;
        for (const Tpv& tpv : tpvs) {
            if (isOffered(tpv))
                offered.append(tpv);
        }
        return offered;
    }
    bool isOffered(const Tpv& tpv) const
    {
        return !selectedRestaurant.isEmpty() && (tpv.restaurantId == 0 || tpv.restaurantId == selectedRestaurant.id);
    }

    bool operator==(const TerminalSetupState&) const = default;
};
