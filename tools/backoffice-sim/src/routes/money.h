#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The back office keeps money in whole cents and writes it as "150.00".
namespace money {

// A JSON number or numeric text in cents, rounded half away from zero;
// none for anything else.
std::optional<qint64> centsOf(const QJsonValue& value);
QString text(qint64 cents);

} // namespace money
