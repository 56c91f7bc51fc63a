#pragma once

#include "core/result/result.h"
#include "features/cash_desk/payment/domain/sale_close_request.h"
#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>

// Closes sales on the back office and keeps their payments until the shift
// closes. Both operations answer the closed ticket.
class PaymentRepository {
public:
    virtual ~PaymentRepository() = default;

    virtual QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest request) = 0;
};
