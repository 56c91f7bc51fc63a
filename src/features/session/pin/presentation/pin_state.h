#pragma once

#include "model/enums/status_enums.h"
#include "model/staff/employee.h"

#include <QString>

#include <optional>

// The PIN screen: the digits entered and the outcome of their check.
struct PinState {
    static constexpr int kPinLength = 4;

    QString pin;
    BlocDataStatus loginStatus = BlocDataStatus::initial;
    BlocDataStatus permissionStatus = BlocDataStatus::initial;
    std::optional<Employee> employee;
    QString message;

    bool operator==(const PinState&) const = default;
};
