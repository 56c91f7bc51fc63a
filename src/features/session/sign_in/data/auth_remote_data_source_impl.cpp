/*
 * Turns the session's server operations into HTTP requests and their JSON answers into entities.
 * Sign-in goes through a client made for that one call, while the rest share the authorised
 * client. A refused request throws, except in fetchRestaurant, where it means that there is no
 * such restaurant to show.
 */
#include "features/session/sign_in/data/auth_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/api/sign_in_client.h"
#include "core/result/exceptions.h"
#include "model/json/json_reader.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api))
{
}

QCoro::Task<SessionUser> AuthRemoteDataSourceImpl::signInRequest(QString email, QString password)
{
    // Its own client, not the authorised one: the sign-in carries Basic
    // credentials and no bearer token.
    SignInClient client(m_api->baseUrl(), m_api->timeout());
    const ApiResponse response = co_await client.send(email, password);
    // Exactly 200 counts as signed in; another success code such as 204 is refused too, since the
    // user is read from the body.
    if (response.status() != 200) {
        qInfo().noquote() << response.text();
        throw ServerException(response.errorText(ApiResponse::kMessageKey));
    }
    co_return SessionUser::fromJson(response.json().object());
}

QCoro::Task<QList<qint64>> AuthRemoteDataSourceImpl::fetchRestaurantIds()
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/restaurants"));
    // Checked before the body is read, so a refusal does not pass for an empty list.
    response.ensureSuccess();
    QList<qint64> ids;
    for (const QJsonValue& restaurant : response.dataArray())
        ids.append(JsonReader(restaurant.toObject()).requiredInt(QStringLiteral("id")));
    co_return ids;
}

QCoro::Task<std::optional<Restaurant>> AuthRemoteDataSourceImpl::fetchRestaurant(qint64 id)
{
    const ApiResponse response =
        co_await m_api->get(QStringLiteral("/restaurants/%1?images=true").arg(id));
    // A refusal gives none instead of an exception, which lets fetchRestaurants drop one
    // restaurant and go on with the others.
    if (!response.isSuccess())
        co_return std::nullopt;
    co_return Restaurant::fromJson(response.dataObject());
}

QCoro::Task<QList<Restaurant>> AuthRemoteDataSourceImpl::fetchRestaurants()
{
    // One request for the ids and one more per id: three ids cost four requests, and if the second
    // restaurant is refused the result holds the first and the third.
    const QList<qint64> ids = co_await fetchRestaurantIds();
    QList<Restaurant> restaurants;
    // One at a time, in the order of the ids.
    for (const qint64 id : ids) {
        if (std::optional<Restaurant> restaurant = co_await fetchRestaurant(id))
            restaurants.append(std::move(*restaurant));
    }
    co_return restaurants;
}

QCoro::Task<QList<Tpv>> AuthRemoteDataSourceImpl::fetchAvailableTpvs()
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tpv"));
    response.ensureSuccess();
    QList<Tpv> available;
    for (const QJsonValue& value : response.dataArray()) {
        Tpv tpv = Tpv::fromJson(value.toObject());
        // A terminal marked active is already in use elsewhere or here, so only inactive ones are
        // offered. Of three terminals with one active, two are returned.
        if (!tpv.active)
            available.append(std::move(tpv));
    }
    co_return available;
}

QCoro::Task<void> AuthRemoteDataSourceImpl::setTpvActive(qint64 tpvId, bool active)
{
    // The body carries the flag alone: true takes the terminal when it is chosen, false releases
    // it at sign-out.
    QJsonObject body;
    body.insert(QStringLiteral("active"), active);
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tpv/%1").arg(tpvId), body);
    response.ensureSuccess();
}
