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
    SimpleNumberInput amount = SimpleNumberInput::amount(QString(), true, kMinLength, kMinValue);
    QString message;

    // The amount that may be sent: an amount of at least 0 and at most
    // 999,999.99. Too short a text still goes (its message is only a hint);
    // a negative or too large amount, or a text that is no amount, never
    // does.
    std::optional<double> startAmount() const;

    bool operator==(const OpenShiftState&) const = default;
};
