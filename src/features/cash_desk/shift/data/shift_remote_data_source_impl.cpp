/*
 * Talks to the back office over HTTP for shifts and cash flows: each call sends one request,
 * checks its status through accepted, and decodes the JSON in its data. Shift writes return just
 * the id in the answer, read by answeredId, while cash flow writes return the decoded flow. A
 * failed status throws before anything is decoded.
 */
#include "features/cash_desk/shift/data/shift_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/money/cents.h"
#include "core/result/exceptions.h"
#include "model/enums/enum_info.h"

#include <QJsonArray>

namespace {

// Hands back a reference, so the response passed in must outlive its use; callers keep it in a
// local.
const ApiResponse& accepted(const ApiResponse& response)
{
    return response.ensureSuccess();
}

// An id of 7 gives 7; a missing id, one sent as text, or 0 throws. Zero must not pass, as it is
// what the terminal stores when it has no current shift.
qint64 shiftIdOf(const QJsonObject& shift)
{
    const QJsonValue id = shift.value(QStringLiteral("id"));
    if (!id.isDouble() || id.toDouble() < 1)
        throw DecodeException(QStringLiteral("La respuesta del servidor no trae el id del turno"));
    return id.toInteger();
}

qint64 answeredId(const ApiResponse& response)
{
    return shiftIdOf(accepted(response).dataObject());
}

// Decodes in order and stops at the first element that is not an object: one such entry throws and
// discards the whole list. An empty array gives an empty list.
template <typename T>
QList<T> decodedList(const QJsonArray& array, T (*decode)(const QJsonObject&))
{
    QList<T> out;
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            throw DecodeException(QStringLiteral("Se esperaba un objeto en \"data\""));
        out.append(decode(element.toObject()));
    }
    return out;
}

} // namespace

QCoro::Task<Shift> ShiftRemoteDataSourceImpl::fetchShift(qint64 shiftId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/shifts/%1").arg(shiftId));
    co_return Shift::fromJson(accepted(response).dataObject());
}

QCoro::Task<QList<CashFlow>> ShiftRemoteDataSourceImpl::fetchShiftCashFlows(qint64 shiftId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/cashFlows/shift/%1").arg(shiftId));
    co_return decodedList<CashFlow>(accepted(response).dataArray(), &CashFlow::fromJson);
}

QCoro::Task<QList<Shift>> ShiftRemoteDataSourceImpl::fetchShiftsByTpv(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/shifts/tpv/%1").arg(tpvId));
    QJsonArray closed;
    // Open shifts are left out before they are decoded.
    for (const QJsonValue& element : accepted(response).dataArray()) {
        // An element that is not an object reads as an empty status here, so it is dropped rather
        // than reaching the throw in decodedList.
        if (element.toObject().value(QStringLiteral("status")).toString() == QStringLiteral("CLOSED"))
            closed.append(element);
    }
    co_return decodedList<Shift>(closed, &Shift::fromJson);
}

// Scans the same list as fetchShiftsByTpv, but returns at the first shift that is not closed. With
// shift 4 closed and shift 7 not, the answer is 7; if all are closed or the list is empty, there
// is none.
QCoro::Task<std::optional<qint64>> ShiftRemoteDataSourceImpl::fetchOpenShiftId(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/shifts/tpv/%1").arg(tpvId));
    for (const QJsonValue& element : accepted(response).dataArray()) {
        const QJsonObject shift = element.toObject();
        // Any status other than CLOSED counts as open, a missing one too, and the entry must then
        // carry a valid id or the call throws.
        if (shift.value(QStringLiteral("status")).toString() != QStringLiteral("CLOSED"))
            co_return shiftIdOf(shift);
    }
    co_return std::nullopt;
}

QCoro::Task<qint64> ShiftRemoteDataSourceImpl::createShiftRequest(qint64 employeeId, qint64 restaurantId,
                                                                  qint64 tpvId, double startAmount)
{
    const QJsonObject body{{QStringLiteral("restaurantId"), restaurantId},
                           {QStringLiteral("employeeId"), employeeId},
                           {QStringLiteral("startAmount"), money::cleanDecimal(startAmount)},
                           {QStringLiteral("tpvId"), tpvId}};
    const ApiResponse response = co_await m_api->post(QStringLiteral("/shifts"), body);
    co_return answeredId(response);
}

QCoro::Task<qint64> ShiftRemoteDataSourceImpl::endShiftRequest(ShiftClose close)
{
    // One entry per closing amount; with no amounts an empty array is still sent.
    QJsonArray amounts;
    for (const ShiftClosingAmount& amount : close.amounts) {
        amounts.append(QJsonObject{{QStringLiteral("amount"), money::cleanDecimal(amount.amount)},
                                   {QStringLiteral("paymentMethod"), amount.paymentMethod}});
    }
    // The shift id travels in the path, not in the body.
    const QJsonObject body{{QStringLiteral("endAmount"), money::cleanDecimal(close.endAmount)},
                           {QStringLiteral("cashAmount"), money::cleanDecimal(close.cashAmount)},
                           {QStringLiteral("cardAmount"), money::cleanDecimal(close.cardAmount)},
                           {QStringLiteral("employeeId"), close.employeeId},
                           {QStringLiteral("amounts"), amounts}};
    const ApiResponse response = co_await m_api->post(QStringLiteral("/shifts/end/%1").arg(close.shiftId), body);
    co_return answeredId(response);
}

QCoro::Task<CashFlow> ShiftRemoteDataSourceImpl::createCashFlowRequest(QString comments, qint64 shiftId,
                                                                       CashFlowType type, double amount)
{
    const QJsonObject body{{QStringLiteral("shiftId"), shiftId},
                           {QStringLiteral("amount"), money::cleanDecimal(amount)},
                           {QStringLiteral("type"), enumName(type)},
                           {QStringLiteral("comments"), comments}};
    const ApiResponse response = co_await m_api->post(QStringLiteral("/cashFlows"), body);
    co_return CashFlow::fromJson(accepted(response).dataObject());
}

// The back office answers a deletion with the flow itself, which the caller uses to mark its
// stored copy.
QCoro::Task<CashFlow> ShiftRemoteDataSourceImpl::deleteCashFlowRequest(qint64 id)
{
    const ApiResponse response = co_await m_api->del(QStringLiteral("/cashFlows/%1").arg(id));
    co_return CashFlow::fromJson(accepted(response).dataObject());
}
