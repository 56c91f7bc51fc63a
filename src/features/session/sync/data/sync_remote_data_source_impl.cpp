#include "features/session/sync/data/sync_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/api/api_response.h"
#include "core/result/exceptions.h"

#include <QJsonArray>

namespace {

const QString kError = ApiResponse::kErrorKey;
const QString kMessage = ApiResponse::kMessageKey;

QString idPath(const char* prefix, qint64 id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

// Each element of "data" read by the entity's reader.
template <typename T, typename Read>
QList<T> readList(const ApiResponse& response, const QString& errorKey, Read read)
{
    response.ensureSuccess(errorKey);
    QList<T> items;
    for (const QJsonValue& element : response.dataArray()) {
        if (!element.isObject())
            throw DecodeException(QStringLiteral("Se esperaba un objeto en \"data\""));
        items.append(read(element.toObject()));
    }
    return items;
}

template <typename T>
QList<T> readList(const ApiResponse& response, const QString& errorKey = kError)
{
    return readList<T>(response, errorKey, [](const QJsonObject& json) { return T::fromJson(json); });
}

// The "id" of each element of a list inside the terminal record.
QList<qint64> idsOf(const QJsonObject& terminal, const QString& key)
{
    const QJsonValue list = terminal.value(key);
    if (!list.isArray())
        throw DecodeException(QStringLiteral("Falta la lista \"%1\" del terminal").arg(key));
    QList<qint64> ids;
    for (const QJsonValue& element : list.toArray()) {
        const QJsonValue id = element.toObject().value(QStringLiteral("id"));
        if (!id.isDouble())
            throw DecodeException(QStringLiteral("Falta el \"id\" en \"%1\" del terminal").arg(key));
        ids.append(qint64(id.toDouble()));
    }
    return ids;
}

} // namespace

QCoro::Task<QList<Article>> SyncRemoteDataSourceImpl::fetchArticles(qint64 restaurantId)
{
    const QJsonObject body{{QStringLiteral("search"), QString()}, {QStringLiteral("restaurantId"), restaurantId}};
    const ApiResponse response = co_await m_api->post(QStringLiteral("/articles/search"), body);
    co_return readList<Article>(response, kError,
                                [restaurantId](const QJsonObject& json) { return Article::fromJson(json, restaurantId); });
}

QCoro::Task<QList<Category>> SyncRemoteDataSourceImpl::fetchCategories()
{
    co_return readList<Category>(co_await m_api->get(QStringLiteral("/categories")));
}

QCoro::Task<QList<DeliveryMethod>> SyncRemoteDataSourceImpl::fetchDeliveryMethods()
{
    co_return readList<DeliveryMethod>(co_await m_api->get(QStringLiteral("/deliveryMethods")));
}

QCoro::Task<Restaurant> SyncRemoteDataSourceImpl::fetchTerminalRestaurant(qint64 restaurantId)
{
    const ApiResponse response = co_await m_api->get(idPath("/restaurants/", restaurantId) + QStringLiteral("?images=true"));
    response.ensureSuccess(kMessage);
    co_return Restaurant::fromJson(response.dataObject());
}

QCoro::Task<QList<Printer>> SyncRemoteDataSourceImpl::fetchTerminalPrinters(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(idPath("/tpv/", tpvId));
    response.ensureSuccess(kError);
    const QList<qint64> ids = idsOf(response.dataObject(), QStringLiteral("printers"));
    QList<Printer> printers;
    for (qint64 id : ids)
        printers.append(co_await fetchPrinter(id));
    co_return printers;
}

QCoro::Task<Printer> SyncRemoteDataSourceImpl::fetchPrinter(qint64 id)
{
    const ApiResponse response = co_await m_api->get(idPath("/tpv/printers/", id));
    response.ensureSuccess(kError);
    co_return Printer::fromJson(response.dataObject());
}

QCoro::Task<QList<KitchenDevice>> SyncRemoteDataSourceImpl::fetchKitchenDevices(qint64 tpvId)
{
    co_return readList<KitchenDevice>(co_await m_api->get(idPath("/screen-devices/tpv/", tpvId)));
}

QCoro::Task<QList<Employee>> SyncRemoteDataSourceImpl::fetchEmployees()
{
    co_return readList<Employee>(co_await m_api->post(QStringLiteral("/employees/search")));
}

QCoro::Task<std::optional<Shift>> SyncRemoteDataSourceImpl::fetchOpenShift(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(idPath("/tpv/", tpvId));
    response.ensureSuccess(kMessage);
    const QList<qint64> ids = idsOf(response.dataObject(), QStringLiteral("shifts"));
    if (ids.isEmpty())
        co_return std::nullopt;
    co_return co_await fetchShiftById(ids.first());
}

QCoro::Task<Shift> SyncRemoteDataSourceImpl::fetchShiftById(qint64 id)
{
    const ApiResponse response = co_await m_api->get(idPath("/shifts/", id));
    response.ensureSuccess(kMessage);
    co_return Shift::fromJson(response.dataObject());
}

QCoro::Task<QList<Role>> SyncRemoteDataSourceImpl::fetchRoles()
{
    co_return readList<Role>(co_await m_api->get(QStringLiteral("/roles")));
}

QCoro::Task<QList<PaymentMethod>> SyncRemoteDataSourceImpl::fetchPaymentMethods()
{
    co_return readList<PaymentMethod>(co_await m_api->get(QStringLiteral("/paymentMethods")));
}
