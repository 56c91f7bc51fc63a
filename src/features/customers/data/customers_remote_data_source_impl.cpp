/*
 * Talks to the back office's customer endpoints through the shared ApiClient. Each operation
 * awaits its answer and checks it for success before doing anything else, so a refusal surfaces as
 * an exception and not as an empty result. Creation and update share one body builder that differs
 * only in the phone's key.
 */
#include "features/customers/data/customers_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/result/exceptions.h"

namespace {

// All nine keys are sent even when a text is empty, so an update carries the full form and not
// just what changed.
QJsonObject customerBody(const CustomerTexts& texts, const QString& phoneKey)
{
    return {{QStringLiteral("name"), texts.name},
            {QStringLiteral("code"), texts.code},
            {phoneKey, texts.phone},
            {QStringLiteral("email"), texts.email},
            {QStringLiteral("address"), texts.address},
            {QStringLiteral("postalCode"), texts.postalCode},
            {QStringLiteral("city"), texts.city},
            {QStringLiteral("state"), texts.state},
            {QStringLiteral("comments"), texts.comments}};
}

} // namespace

QCoro::Task<QList<Customer>> CustomersRemoteDataSourceImpl::fetchCustomers()
{
    const QJsonObject everybody{{QStringLiteral("search"), QString()}};
    const ApiResponse response = co_await m_api->post(QStringLiteral("/customers/search"), everybody);
    response.ensureSuccess(ApiResponse::kMessageKey);
    QList<Customer> customers;
    // One element that is not an object fails the whole download, so callers never get a partial
    // list.
    for (const QJsonValue& element : response.dataArray()) {
        if (!element.isObject())
            throw DecodeException(QStringLiteral("Se esperaba un cliente en \"data\""));
        customers.append(Customer::fromJson(element.toObject()));
    }
    co_return customers;
}

QCoro::Task<void> CustomersRemoteDataSourceImpl::createCustomerRequest(CustomerTexts texts)
{
    const QJsonObject body = customerBody(texts, QStringLiteral("phoneNumber"));
    const ApiResponse response = co_await m_api->post(QStringLiteral("/customers"), body);
    response.ensureSuccess(ApiResponse::kMessageKey);
}

QCoro::Task<void> CustomersRemoteDataSourceImpl::updateCustomerRequest(qint64 id, CustomerTexts texts)
{
    const QJsonObject body = customerBody(texts, QStringLiteral("phone"));
    // The id goes in the path and not in the body: customer 7 is sent to "/customers/7".
    const ApiResponse response = co_await m_api->put(QStringLiteral("/customers/%1").arg(id), body);
    response.ensureSuccess(ApiResponse::kMessageKey);
}
