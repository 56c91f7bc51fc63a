#pragma once

#include "model/enums/status_enums.h"

#include <QString>

// The last run of the kitchen sender. No screen shows it.
struct KitchenOrderState {
    BlocDataStatus status = BlocDataStatus::initial;
    QString message; // changes only on a failure

    bool operator==(const KitchenOrderState&) const = default;
};
