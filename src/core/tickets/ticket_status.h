#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class ApiClient;

// What the back office says of one ticket now: "OPEN", "CLOSED",
// "CANCELLED", "COMBINED"... as it came. The writes that take a ticket out
// of the open ones are found out by it after a lost answer.
namespace ticket_status {

inline const QString kOpen = QStringLiteral("OPEN");
inline const QString kClosed = QStringLiteral("CLOSED");

// Throws ServerException for a refusal, ConnectionException without answer.
QCoro::Task<QString> read(ApiClient& api, qint64 ticketId);

} // namespace ticket_status
