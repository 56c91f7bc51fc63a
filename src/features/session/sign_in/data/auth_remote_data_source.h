#pragma once

#include "features/session/sign_in/domain/session_entities.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The back office's side of the session. Throws ServerException for a
// refusal; a server that cannot be reached ends with ConnectionException.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    virtual QCoro::Task<SessionUser> signInRequest(QString email, QString password) = 0;
    virtual QCoro::Task<QList<qint64>> fetchRestaurantIds() = 0;
    virtual QCoro::Task<std::optional<Restaurant>> fetchRestaurant(qint64 id) = 0;
    virtual QCoro::Task<QList<Restaurant>> fetchRestaurants() = 0;
    virtual QCoro::Task<QList<Tpv>> fetchAvailableTpvs() = 0;
    virtual QCoro::Task<void> setTpvActive(qint64 tpvId, bool active) = 0;
};
