#include "contract/rules.h"

#include "back_office_data.h"
#include "sim_request.h"

#include <QJsonArray>

#include <cmath>

namespace contract::rules {

namespace {

bool rowExists(const BackOfficeData& data, const QString& table, const QJsonValue& id)
{
    return id.isDouble() && data.find(table, id.toInteger(-1)).has_value();
}

} // namespace

Rule refersTo(const QString& table, const QString& what)
{
    return Rule{QStringLiteral("names no ") + what,
                [table](const QJsonValue& value, const Scope& scope) { return rowExists(scope.data, table, value); }};
}

Rule refersToOrZero(const QString& table, const QString& what)
{
    return Rule{QStringLiteral("names no ") + what, [table](const QJsonValue& value, const Scope& scope) {
                    return value.toInteger(-1) == 0 || rowExists(scope.data, table, value);
                }};
}

Rule namesRowOf(const QString& table, const QString& what)
{
    return Rule{QStringLiteral("names no ") + what, [table](const QJsonValue& value, const Scope& scope) {
                    const QJsonArray rows = scope.data.rows(table);
                    return std::any_of(rows.begin(), rows.end(), [&](const QJsonValue& row) {
                        return row.toObject().value(QStringLiteral("name")) == value;
                    });
                }};
}

Rule optionOfGroup()
{
    return Rule{QStringLiteral("names no option of the modifier group"), [](const QJsonValue& value, const Scope& scope) {
                    const auto group = scope.data.find(QStringLiteral("modifiers"),
                                                       scope.parent.value(QStringLiteral("modifierId")).toInteger(-1));
                    if (!group)
                        return false;
                    const QJsonArray options = group->value(QStringLiteral("options")).toArray();
                    return std::any_of(options.begin(), options.end(), [&](const QJsonValue& option) {
                        return option.toObject().value(QStringLiteral("id")).toInteger(-1) == value.toInteger(-2);
                    });
                }};
}

Rule oneOfTexts(const QStringList& allowed)
{
    return Rule{QStringLiteral("must be one of \"") + allowed.join(QStringLiteral("\", \"")) + QLatin1Char('"'),
                [allowed](const QJsonValue& value, const Scope&) { return allowed.contains(value.toString()); }};
}

Rule oneOfNumbers(const QList<double>& allowed)
{
    QStringList written;
    for (double number : allowed)
        written.append(QString::number(number));
    return Rule{QStringLiteral("must be one of ") + written.join(QStringLiteral(", ")),
                [allowed](const QJsonValue& value, const Scope&) { return allowed.contains(value.toDouble()); }};
}

Rule sameAs(const QString& key)
{
    return Rule{QStringLiteral("must be the same as ") + key,
                [key](const QJsonValue& value, const Scope& scope) { return scope.parent.value(key) == value; }};
}

Rule positive()
{
    return Rule{QStringLiteral("must be greater than 0"),
                [](const QJsonValue& value, const Scope&) { return value.toDouble() > 0; }};
}

Rule notNegative()
{
    return Rule{QStringLiteral("must not be negative"),
                [](const QJsonValue& value, const Scope&) { return value.toDouble() >= 0; }};
}

Rule samesAsPathId(const QString& name)
{
    return Rule{QStringLiteral("must be the id of the path"), [name](const QJsonValue& value, const Scope& scope) {
                    const auto id = scope.request.idParam(name);
                    return id && value.toInteger(-1) == *id;
                }};
}

Rule wholeWhenSoldByUnit()
{
    return Rule{QStringLiteral("must be an integer when saleFor is \"UNIT\""),
                [](const QJsonValue& value, const Scope& scope) {
                    if (scope.parent.value(QStringLiteral("saleFor")).toString() != QStringLiteral("UNIT"))
                        return true;
                    const double number = value.toDouble();
                    return number == std::floor(number);
                }};
}

bool nonEmptyList(const QJsonValue& value)
{
    return !value.toArray().isEmpty();
}

bool nonEmptyText(const QJsonValue& value)
{
    return !value.toString().isEmpty();
}

bool nonZero(const QJsonValue& value)
{
    return value.toInteger(0) != 0;
}

QueryParameter positiveQueryNumber(const QString& name)
{
    return QueryParameter{name, QStringLiteral("must be a positive integer"), [](const QString& value, const BackOfficeData&) {
                              bool ok = false;
                              return value.toLongLong(&ok) > 0 && ok;
                          }};
}

QueryParameter exactQueryText(const QString& name, const QString& expected)
{
    return QueryParameter{name, QStringLiteral("must be \"") + expected + QLatin1Char('"'),
                          [expected](const QString& value, const BackOfficeData&) { return value == expected; }};
}

QueryParameter queryRowId(const QString& name, const QString& table, const QString& what)
{
    return QueryParameter{name, QStringLiteral("names no ") + what, [table](const QString& value, const BackOfficeData& data) {
                              bool ok = false;
                              const qint64 id = value.toLongLong(&ok);
                              return ok && data.find(table, id).has_value();
                          }};
}

} // namespace contract::rules
