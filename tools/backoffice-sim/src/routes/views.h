#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

class BackOfficeData;

// How the back office shows its records: references ({"id": n}) replaced
// by the records they name, computed keys added.
namespace views {

QJsonObject restaurant(const QJsonObject& row, bool withImages);
QJsonObject tpv(const BackOfficeData& data, const QJsonObject& row);
QJsonObject printingGroup(const BackOfficeData& data, const QJsonObject& row);
QJsonArray printingGroups(const BackOfficeData& data, const QJsonArray& references);
// A printer or a kitchen screen, its printing groups shown whole.
QJsonObject withPrintingGroups(const BackOfficeData& data, const QJsonObject& row);
QJsonObject article(const BackOfficeData& data, const QJsonObject& row);

// What is wrong with a request body, as the refusal's text: it is not a
// JSON object, or a key is absent or not of its type. Empty when it fits.
QString invalidBody(const std::optional<QJsonObject>& body,
                    std::initializer_list<std::pair<QString, QJsonValue::Type>> keys);

} // namespace views
