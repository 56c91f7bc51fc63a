/*
 * Builds the signed-in user from a nested sign-in answer and writes it as one flat object, which
 * fromJson cannot read back.
 */
#include "model/staff/session_user.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

SessionUser SessionUser::fromJson(const QJsonObject& json)
{
    const JsonReader answer(json);
    const JsonReader user(answer.requiredObject(QStringLiteral("user")));
    SessionUser s;
    s.id = user.requiredId(QStringLiteral("id"));
    s.email = user.requiredText(QStringLiteral("email"));
    s.name = user.requiredText(QStringLiteral("name"));
    // The token lies beside the "user" object, so it comes from the outer reader.
    s.token = answer.requiredText(QStringLiteral("token"));
    return s;
}

QJsonObject SessionUser::toJson() const
{
    return fieldsToJson(*this);
}
