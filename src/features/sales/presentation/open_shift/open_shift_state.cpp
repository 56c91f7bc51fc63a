#include "features/sales/presentation/open_shift/open_shift_state.h"

#include "core/forms/amount_text.h"

std::optional<double> OpenShiftState::startAmount() const
{
    const std::optional<SimpleNumberInputError> error = amount.error();
    if (error && *error != SimpleNumberInputError::length)
        return std::nullopt;
    // The length check comes first, so "-5" is refused here by its value.
    const std::optional<double> value = amount_text::read(amount.value());
    if (!value || *value < kMinValue)
        return std::nullopt;
    return value;
}
