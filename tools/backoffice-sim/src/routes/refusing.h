#pragma once

#include "routes/ticket_lines.h"
#include "sim_router.h"

#include <QJsonObject>
#include <QString>

class BackOfficeData;

// A route whose refusals are thrown as ticket_lines::Refusal; each is
// answered by the given kind of refusal (SimResponse::error, ::refusal...).
template <typename Handler>
SimRouter::Handler refusingWith(SimResponse (*answer)(int, const QString&), Handler handler)
{
    return [answer, handler](const SimRequest& request) {
        try {
            return handler(request);
        } catch (const ticket_lines::Refusal& refusal) {
            return answer(refusal.status, refusal.text);
        }
    };
}

// The row of that id in the table; `missing` is thrown when there is none.
QJsonObject rowOrRefuse(const BackOfficeData& data, const QString& table, qint64 id,
                        const ticket_lines::Refusal& missing);
