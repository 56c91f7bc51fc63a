#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <utility>

class BackOfficeData;

// How the back office shows its records: references ({"id": n}) replaced
// by the records they name, computed keys added.
namespace views {

QJsonObject restaurant(const QJsonObject& row, bool withImages);
QJsonObject tpv(const BackOfficeData& data, const QJsonObject& row);
QJsonArray openShiftRefs(const BackOfficeData& data, qint64 tpvId);
QJsonObject printingGroup(const BackOfficeData& data, const QJsonObject& row);
QJsonArray printingGroups(const BackOfficeData& data, const QJsonArray& references);
// A printer or a kitchen screen, its printing groups shown whole.
QJsonObject withPrintingGroups(const BackOfficeData& data, const QJsonObject& row);
QJsonObject article(const BackOfficeData& data, const QJsonObject& row);

// The first key that is absent or not of its type, or empty when all fit.
QString missingKey(const QJsonObject& object, std::initializer_list<std::pair<QString, QJsonValue::Type>> keys);

} // namespace views
