/*
 * Implements the server side of the session on a shared API client. The object holds no session
 * data of its own, so results depend only on the arguments and the server's answer.
 */
#pragma once

#include "features/session/sign_in/data/auth_remote_data_source.h"

#include <memory>

class ApiClient;

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource {
public:
    explicit AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> api);

    QCoro::Task<SessionUser> signInRequest(QString email, QString password) override;
    QCoro::Task<QList<qint64>> fetchRestaurantIds() override;
    QCoro::Task<std::optional<Restaurant>> fetchRestaurant(qint64 id) override;
    QCoro::Task<QList<Restaurant>> fetchRestaurants() override;
    QCoro::Task<QList<Tpv>> fetchAvailableTpvs() override;
    QCoro::Task<void> setTpvActive(qint64 tpvId, bool active) override;

private:
    std::shared_ptr<ApiClient> m_api;
};
