#pragma once

#include "core/api/unsure_writes.h"
#include "core/tickets/ticket_status.h"

#include <QCoro/QCoroTask>

#include <functional>

// A ticket's cancel, from whichever screen sends it: after a lost answer it
// was taken when the ticket is no longer open.
inline UnsureWrites::Write<Unit> ticketCancelWrite(qint64 ticketId, std::function<QCoro::Task<void>()> send,
                                                   std::function<QCoro::Task<QString>()> status)
{
    return {QStringLiteral("PUT /tickets/%1/cancel").arg(ticketId),
            [send = std::move(send)]() -> QCoro::Task<Unit> {
                co_await send();
                co_return Unit{};
            },
            [status = std::move(status)]() -> QCoro::Task<std::optional<Unit>> {
                if (co_await status() == ticket_status::kOpen)
                    co_return std::nullopt;
                co_return Unit{};
            }};
}
