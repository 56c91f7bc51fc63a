#pragma once

#include "core/forms/simple_number_input.h"
#include "model/enums/status_enums.h"

#include <QString>

#include <optional>

// The opening cash typed on the sale screen's open-shift sheet.
struct OpenShiftState {
    static constexpr int kMinLength = 3;
    static constexpr double kMinValue = 0;

    SendFormStatus status = SendFormStatus::invalid;
    SimpleNumberInput amount{QString(), true, kMinLength, kMinValue};
    QString message;

    // The amount that may be sent: a number of at least 0. Too short a text
    // still goes (its message is only a hint), a negative amount or a text
    // that is no number never does.
    std::optional<double> startAmount() const;

    bool operator==(const OpenShiftState&) const = default;
};
