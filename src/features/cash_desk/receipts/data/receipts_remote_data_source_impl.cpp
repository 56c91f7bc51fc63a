#include "features/cash_desk/receipts/data/receipts_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/result/exceptions.h"

namespace {

// Any status up to 299 is an answer with a page.
constexpr int kLastSuccessStatus = 299;

} // namespace

QString ReceiptsRemoteDataSourceImpl::searchPath(const QString& page)
{
    // The blank before "items" is the back office's own spelling; the URL
    // carries it as "%20".
    return QStringLiteral("/tickets/search?per_page=10&page=") + page
           + QStringLiteral("&include=customer,payments, items&orderBy=closedAt");
}

QCoro::Task<QList<Receipt>> ReceiptsRemoteDataSourceImpl::searchClosedTickets(qint64 restaurantId, QString page)
{
    const QJsonObject body{{QStringLiteral("search"), QStringLiteral("CLOSED")},
                           {QStringLiteral("restaurantId"), restaurantId}};
    const ApiResponse response = co_await m_api->post(searchPath(page), body);
    response.ensure(response.status() <= kLastSuccessStatus, ApiResponse::kErrorKey);
    QList<Receipt> receipts;
    for (const QJsonValue& element : response.dataArray()) {
        if (!element.isObject())
            throw DecodeException(QStringLiteral("Se esperaba un ticket cerrado en \"data\""));
        receipts.append(Receipt::fromJson(element.toObject()));
    }
    co_return receipts;
}
