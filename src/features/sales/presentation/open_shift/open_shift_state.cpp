#include "features/sales/presentation/open_shift/open_shift_state.h"

#include "core/formats/decimal_text.h"

std::optional<double> OpenShiftState::startAmount() const
{
    const std::optional<SimpleNumberInputError> error = amount.error();
    if (error && *error != SimpleNumberInputError::length)
        return std::nullopt;
    return parseDecimalText(amount.value());
}
