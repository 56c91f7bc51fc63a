#include "contract/value_form.h"

#include <QJsonArray>

#include <cmath>

namespace contract {

namespace {

bool isInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // Beyond 2^53 a JSON number no longer names one integer.
    return std::isfinite(number) && number == std::floor(number) && std::abs(number) <= 9007199254740992.0;
}

bool hasType(const QJsonValue& value, Type type)
{
    switch (type) {
    case Type::Integer:
        return isInteger(value);
    case Type::Number:
        return value.isDouble();
    case Type::Text:
        return value.isString();
    case Type::Flag:
        return value.isBool();
    case Type::Object:
        return value.isObject();
    case Type::List:
        return value.isArray();
    }
    return false;
}

QString typeDemand(Type type)
{
    switch (type) {
    case Type::Integer:
        return QStringLiteral("must be an integer");
    case Type::Number:
        return QStringLiteral("must be a number");
    case Type::Text:
        return QStringLiteral("must be a text");
    case Type::Flag:
        return QStringLiteral("must be true or false");
    case Type::Object:
        return QStringLiteral("must be an object");
    case Type::List:
        return QStringLiteral("must be a list");
    }
    return {};
}

Field typed(QString key, Type type)
{
    Field field;
    field.key = std::move(key);
    field.type = type;
    return field;
}

std::optional<QString> valueDeparture(const QJsonValue& value, const Field& field, const QString& where,
                                      const QJsonObject& parent, const BackOfficeData& data,
                                      const SimRequest& request)
{
    const auto at = [&](const QString& what) { return where + QStringLiteral(": ") + what; };
    if (!hasType(value, field.type))
        return at(typeDemand(field.type));
    if (field.type == Type::Object && field.members) {
        if (auto inner = departure(value.toObject(), *field.members, where, data, request))
            return inner;
    }
    if (field.type == Type::List && field.elements) {
        const QJsonArray elements = value.toArray();
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const QString element = where + QStringLiteral("[%1]").arg(i);
            if (auto inner = valueDeparture(elements.at(i), *field.elements, element, parent, data, request))
                return inner;
        }
    }
    const Scope scope{data, request, parent};
    for (const Rule& rule : field.rules) {
        if (!rule.holds(value, scope))
            return at(rule.broken);
    }
    return std::nullopt;
}

} // namespace

Field Field::optional() const
{
    Field copy = *this;
    copy.presence = Presence::Optional;
    return copy;
}

Field Field::onlyWhen(QString condition, std::function<bool(const QJsonObject&, const BackOfficeData&)> isDue) const
{
    Field copy = *this;
    copy.presence = Presence::OnlyWhen;
    copy.when = std::move(condition);
    copy.due = std::move(isDue);
    return copy;
}

Field Field::rule(Rule added) const
{
    Field copy = *this;
    copy.rules.push_back(std::move(added));
    return copy;
}

Field Field::presentOnlyWhen(QString condition, std::function<bool(const QJsonValue&)> worthSending) const
{
    Field copy = optional();
    copy.rules.push_back(Rule{QStringLiteral("present only when ") + condition,
                              [worthSending](const QJsonValue& value, const Scope&) { return worthSending(value); }});
    return copy;
}

Field integer(QString key)
{
    return typed(std::move(key), Type::Integer);
}

Field number(QString key)
{
    return typed(std::move(key), Type::Number);
}

Field text(QString key)
{
    return typed(std::move(key), Type::Text);
}

Field flag(QString key)
{
    return typed(std::move(key), Type::Flag);
}

Field object(QString key, ObjectForm members)
{
    Field field = typed(std::move(key), Type::Object);
    field.members = std::make_shared<const ObjectForm>(std::move(members));
    return field;
}

Field list(QString key, Field elements)
{
    Field field = typed(std::move(key), Type::List);
    field.elements = std::make_shared<const Field>(std::move(elements));
    return field;
}

Field integerElement()
{
    return integer({});
}

Field objectElement(ObjectForm members)
{
    return object({}, std::move(members));
}

std::optional<QString> departure(const QJsonObject& object, const ObjectForm& form, const QString& where,
                                 const BackOfficeData& data, const SimRequest& request)
{
    for (const Field& field : form) {
        const QString at = where + QLatin1Char('.') + field.key;
        const bool present = object.contains(field.key);
        if (field.presence == Field::Presence::OnlyWhen) {
            const bool due = field.due(object, data);
            if (present && !due)
                return at + QStringLiteral(": present only when ") + field.when;
            if (!present && due)
                return at + QStringLiteral(": required when ") + field.when;
        } else if (!present && field.presence == Field::Presence::Required) {
            return at + QStringLiteral(": required");
        }
        if (!present)
            continue;
        if (auto found = valueDeparture(object.value(field.key), field, at, object, data, request))
            return found;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool known = std::any_of(form.begin(), form.end(), [&](const Field& f) { return f.key == it.key(); });
        if (!known)
            return where + QLatin1Char('.') + it.key() + QStringLiteral(": not part of this request");
    }
    return std::nullopt;
}

} // namespace contract
