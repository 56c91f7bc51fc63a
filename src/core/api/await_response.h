#pragma once

#include "core/api/api_response.h"

#include <QCoro/QCoroTask>

class QNetworkReply;
class QObject;

// For owners of network objects that may be inside one of their own signals.
struct DeleteLater {
    void operator()(QObject* object) const;
};

// Waits for the reply and reads its answer. A request that never got a
// connection (refused, host not found) throws ConnectionException; one that
// may have reached the server and got no whole answer (dropped, timed out,
// cut short) throws LostAnswerException. The reply is deleted later either way.
QCoro::Task<ApiResponse> awaitResponse(QNetworkReply* reply);
