#pragma once

#include "routes/ticket_lines.h"
#include "sim_router.h"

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
