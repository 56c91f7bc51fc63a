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

    bool operator==(const TerminalSetupState&) const = default;
};
