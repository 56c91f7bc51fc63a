/*
 * Requests the reference data over HTTP and turns the answers into entities. A fetch sends its
 * request through m_api, moves the response into one of the decoding helpers and awaits the result
 * from the worker pool. The helpers check the response's status before they touch "data", so a
 * refused request or an unexpected shape surfaces as an exception in whoever awaits the fetch. The
 * printers and the open shift take a longer way: the terminal record is read first for a list of
 * ids, and those ids lead to further requests.
 */
#include "features/session/sync/data/sync_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/api/api_response.h"
#include "core/concurrency/run_off_thread.h"
#include "core/result/exceptions.h"

#include <QJsonArray>

namespace {

// The field of a refused answer that holds its error text. The restaurant and the two shift
// fetches read it under kMessage, the others under kError.
const QString kError = ApiResponse::kErrorKey;
const QString kMessage = ApiResponse::kMessageKey;

// The prefix brings its own closing slash: idPath("/shifts/", 42) gives "/shifts/42".
QString idPath(const char* prefix, qint64 id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

// Each element of "data" read by the entity's reader.
template <typename T, typename Read>
QList<T> readList(const ApiResponse& response, const QString& errorKey, Read read)
{
    // Checked before "data" is read, so that a refused request is reported with the server's text
    // and not as a malformed list.
    response.ensureSuccess(errorKey);
    const QJsonArray data = response.dataArray();
    QList<T> items;
    items.reserve(data.size());
    for (const QJsonValue& element : data) {
        // One wrong element fails the whole list. Without this check toObject() would quietly give
        // the reader an empty object.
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
    // A missing key gives an undefined value, which is no array either, so absent and malformed
    // lists both throw. An empty array passes and gives no ids.
    const QJsonValue list = terminal.value(key);
    if (!list.isArray())
        throw DecodeException(QStringLiteral("Falta la lista \"%1\" del terminal").arg(key));
    QList<qint64> ids;
    for (const QJsonValue& element : list.toArray()) {
        // An element that is no object becomes an empty one here, finds no "id" and is caught by
        // the check below.
        const QJsonValue id = element.toObject().value(QStringLiteral("id"));
        if (!id.isDouble())
            throw DecodeException(QStringLiteral("Falta el \"id\" en \"%1\" del terminal").arg(key));
        // The id passes through a double, which holds whole numbers exactly up to 2^53.
        ids.append(qint64(id.toDouble()));
    }
    return ids;
}

// The answer read by `read` on the worker pool: a large catalogue is parsed
// and mapped there, and the event loop keeps turning meanwhile.
template <typename Read>
auto decoded(ApiResponse response, Read read)
{
    // The closure owns the response and its own copy of `read`, because it runs on another thread
    // while the caller is suspended. A reader passed in must therefore capture by value.
    return runOffThread([response = std::move(response), read] { return read(response); });
}

template <typename T>
QCoro::Task<QList<T>> decodedList(ApiResponse response)
{
    // Reads with readList's default key, so this helper suits endpoints whose refusal text is
    // under kError; the others need a helper that takes the key.
    return decoded(std::move(response), [](const ApiResponse& answer) { return readList<T>(answer); });
}

// The ids listed under the key of the terminal record under "data".
QCoro::Task<QList<qint64>> decodedTerminalIds(ApiResponse response, const QString& errorKey, const QString& key)
{
    // Both strings are captured by copy: the callers pass temporaries that are gone once their
    // statement ends, while the reading may still be waiting for a worker.
    return decoded(std::move(response), [errorKey, key](const ApiResponse& answer) {
        answer.ensureSuccess(errorKey);
        return idsOf(answer.dataObject(), key);
    });
}

// The one object under "data", read by the entity's reader.
template <typename T>
QCoro::Task<T> decodedObject(ApiResponse response, const QString& errorKey)
{
    return decoded(std::move(response), [errorKey](const ApiResponse& answer) {
        answer.ensureSuccess(errorKey);
        return T::fromJson(answer.dataObject());
    });
}

} // namespace

QList<Article> SyncRemoteDataSourceImpl::readArticles(const ApiResponse& response, qint64 restaurantId)
{
    // An article's reader needs the restaurant beside the JSON, so the general readList is called
    // with a closure that carries the id.
    return readList<Article>(response, kError,
                             [restaurantId](const QJsonObject& json) { return Article::fromJson(json, restaurantId); });
}

ArticleList SyncRemoteDataSourceImpl::decodeArticles(const ApiResponse& response, qint64 restaurantId)
{
    // Checked here because the encoded way below does not pass through readList, which makes the
    // same check for the other way.
    response.ensureSuccess(kError);
    // fromAnswer works on the raw bytes, so it is tried on a UTF-8 answer only. When it gives
    // nothing, the same response is still whole and is read element by element below.
    if (response.isUtf8()) {
        if (std::optional<ArticleList> articles = ArticleList::fromAnswer(response.body(), restaurantId))
            return std::move(*articles);
    }
    return ArticleList(readArticles(response, restaurantId));
}

QCoro::Task<ArticleList> SyncRemoteDataSourceImpl::fetchArticles(qint64 restaurantId)
{
    const QJsonObject body{{QStringLiteral("search"), QString()}, {QStringLiteral("restaurantId"), restaurantId}};
    ApiResponse response = co_await m_api->post(QStringLiteral("/articles/search"), body);
    // Built in a statement of its own (GCC 12, see guardedAsync).
    auto articles = decoded(std::move(response),
                            [restaurantId](const ApiResponse& answer) { return decodeArticles(answer, restaurantId); });
    co_return co_await std::move(articles);
}

QCoro::Task<QList<Category>> SyncRemoteDataSourceImpl::fetchCategories()
{
    ApiResponse response = co_await m_api->get(QStringLiteral("/categories"));
    co_return co_await decodedList<Category>(std::move(response));
}

QCoro::Task<QList<DeliveryMethod>> SyncRemoteDataSourceImpl::fetchDeliveryMethods()
{
    ApiResponse response = co_await m_api->get(QStringLiteral("/deliveryMethods"));
    co_return co_await decodedList<DeliveryMethod>(std::move(response));
}

QCoro::Task<Restaurant> SyncRemoteDataSourceImpl::fetchTerminalRestaurant(qint64 restaurantId)
{
    ApiResponse response = co_await m_api->get(idPath("/restaurants/", restaurantId) + QStringLiteral("?images=true"));
    // The logos travel inside this answer as Base64.
    auto restaurant = decodedObject<Restaurant>(std::move(response), kMessage);
    co_return co_await std::move(restaurant);
}

QCoro::Task<QList<Printer>> SyncRemoteDataSourceImpl::fetchTerminalPrinters(qint64 tpvId)
{
    ApiResponse response = co_await m_api->get(idPath("/tpv/", tpvId));
    auto readIds = decodedTerminalIds(std::move(response), kError, QStringLiteral("printers"));
    // The ids are complete before the first printer is asked for. A terminal without printers ends
    // here with an empty list and no further request.
    const QList<qint64> ids = co_await std::move(readIds);
    QList<Printer> printers;
    for (qint64 id : ids)
        printers.append(co_await fetchPrinter(id));
    co_return printers;
}

QCoro::Task<Printer> SyncRemoteDataSourceImpl::fetchPrinter(qint64 id)
{
    ApiResponse response = co_await m_api->get(idPath("/tpv/printers/", id));
    auto printer = decodedObject<Printer>(std::move(response), kError);
    co_return co_await std::move(printer);
}

QCoro::Task<QList<KitchenDevice>> SyncRemoteDataSourceImpl::fetchKitchenDevices(qint64 tpvId)
{
    ApiResponse response = co_await m_api->get(idPath("/screen-devices/tpv/", tpvId));
    co_return co_await decodedList<KitchenDevice>(std::move(response));
}

QCoro::Task<QList<Employee>> SyncRemoteDataSourceImpl::fetchEmployees()
{
    ApiResponse response = co_await m_api->post(QStringLiteral("/employees/search"));
    co_return co_await decodedList<Employee>(std::move(response));
}

QCoro::Task<std::optional<Shift>> SyncRemoteDataSourceImpl::fetchOpenShift(qint64 tpvId)
{
    // The same record that fetchTerminalPrinters reads, requested again for its "shifts".
    ApiResponse response = co_await m_api->get(idPath("/tpv/", tpvId));
    auto readIds = decodedTerminalIds(std::move(response), kMessage, QStringLiteral("shifts"));
    const QList<qint64> ids = co_await std::move(readIds);
    // No shift is an ordinary outcome and not an error, so it is told apart from a failed request,
    // which throws.
    if (ids.isEmpty())
        co_return std::nullopt;
    // With the ids 31 and 35 this requests /shifts/31, and 35 is left aside.
    co_return co_await fetchShiftById(ids.first());
}

QCoro::Task<Shift> SyncRemoteDataSourceImpl::fetchShiftById(qint64 id)
{
    ApiResponse response = co_await m_api->get(idPath("/shifts/", id));
    auto shift = decodedObject<Shift>(std::move(response), kMessage);
    co_return co_await std::move(shift);
}

QCoro::Task<QList<Role>> SyncRemoteDataSourceImpl::fetchRoles()
{
    ApiResponse response = co_await m_api->get(QStringLiteral("/roles"));
    co_return co_await decodedList<Role>(std::move(response));
}

QCoro::Task<QList<PaymentMethod>> SyncRemoteDataSourceImpl::fetchPaymentMethods()
{
    ApiResponse response = co_await m_api->get(QStringLiteral("/paymentMethods"));
    co_return co_await decodedList<PaymentMethod>(std::move(response));
}
