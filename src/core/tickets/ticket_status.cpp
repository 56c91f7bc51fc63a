/*
 * Fetches one ticket from the back office and hands on its status text untouched; an answer
 * without a "status" gives an empty string.
 */
#include "core/tickets/ticket_status.h"

#include "core/api/api_client.h"

namespace ticket_status {

QCoro::Task<QString> read(ApiClient& api, qint64 ticketId)
{
    const ApiResponse response = co_await api.get(QStringLiteral("/tickets/%1").arg(ticketId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    co_return response.dataObject().value(QStringLiteral("status")).toString();
}

} // namespace ticket_status
