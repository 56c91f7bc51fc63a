#pragma once

#include "model/cash/payment.h"

class EscPosDocument;

// One payment of a receipt or sub-bill: the amount owed when the bill is
// split, the method with what was handed over, and the change of a cash
// payment.
void formatPayment(const Payment& payment, bool showAmountOwed, EscPosDocument& document);
