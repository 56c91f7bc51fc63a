#include "routes/ticket_rows.h"

#include "back_office_data.h"
#include "routes/ticket_lines.h"
#include "sim_request.h"

#include <QDateTime>

#include <algorithm>

namespace ticket_rows {

using ticket_lines::Refusal;

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QJsonObject bodyOrRefuse(const SimRequest& request)
{
    const auto body = request.jsonObject();
    if (!body)
        throw Refusal{400, QStringLiteral("Cuerpo inválido")};
    return *body;
}

QJsonObject employeeRef(const BackOfficeData& data, const QJsonValue& id)
{
    const auto employee = data.find(QStringLiteral("employees"), id.toInteger(-1));
    if (!employee)
        throw Refusal{400, QStringLiteral("Empleado no encontrado")};
    return {{QStringLiteral("id"), employee->value(QStringLiteral("id"))},
            {QStringLiteral("name"), employee->value(QStringLiteral("name"))}};
}

qint64 nextNumber(const BackOfficeData& data, const QString& key, qint64 restaurantId)
{
    qint64 next = 1;
    for (const QJsonValue& value : data.rows(QStringLiteral("tickets"))) {
        const QJsonObject ticket = value.toObject();
        if (ticket.value(QStringLiteral("restaurantId")).toInteger() == restaurantId)
            next = std::max(next, ticket.value(key).toInteger() + 1);
    }
    return next;
}

} // namespace ticket_rows
