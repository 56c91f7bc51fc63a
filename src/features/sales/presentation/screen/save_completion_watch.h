#pragma once

#include "features/sales/presentation/order/current_order_state.h"

#include <utility>

// Tells, state by state, when a save of the order has just succeeded. The
// sale screen clears the order as soon as a save succeeds, so a view that
// hears of the states after the screen did may already see a fresh order:
// a save that stopped submitting without failing succeeded.
class SaveCompletionWatch {
public:
    bool justSucceeded(const CurrentOrderState& state)
    {
        const bool wasSubmitting = std::exchange(m_submitting, state.saveStatus == SendFormStatus::submitting);
        return wasSubmitting && !m_submitting && state.saveStatus != SendFormStatus::failure;
    }

private:
    bool m_submitting = false;
};
