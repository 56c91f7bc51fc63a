#include "features/sales/presentation/open_shift/open_shift_state.h"

#include "core/forms/amount_text.h"

std::optional<double> OpenShiftState::startAmount() const
{
    const std::optional<SimpleNumberInputError> error = amount.error();
    if (error && *error != SimpleNumberInputError::length)
        return std::nullopt;
    return amount_text::read(amount.value());
}
