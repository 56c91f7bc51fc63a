/*
 * Builds the descriptions of faults: a set answer, or a kind that stands for no normal answer.
 * answer, redirect and notJson all go through raw, while the others set only the kind. times and
 * after return changed copies, so they can be chained onto any fault.
 */
#include "sim_fault.h"

#include <QJsonDocument>

SimFault SimFault::answer(int status, const QJsonObject& body)
{
    return raw(status, QJsonDocument(body).toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json"));
}

SimFault SimFault::raw(int status, QByteArray body, QByteArray contentType)
{
    SimFault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.contentType = std::move(contentType);
    return fault;
}

SimFault SimFault::redirect(int status, QByteArray location, const QJsonObject& body)
{
    SimFault fault = answer(status, body);
    fault.headers.append({QByteArrayLiteral("Location"), std::move(location)});
    return fault;
}

SimFault SimFault::notJson(int status)
{
    // Labelled as JSON on purpose: the content type looks right and only parsing the body fails.
    return raw(status, QByteArrayLiteral("<html><body>Bad gateway</body></html>"),
               QByteArrayLiteral("application/json"));
}

SimFault SimFault::noAnswer()
{
    SimFault fault;
    fault.kind = Kind::NoAnswer;
    return fault;
}

SimFault SimFault::dropped()
{
    SimFault fault;
    fault.kind = Kind::Dropped;
    return fault;
}

SimFault SimFault::closed()
{
    SimFault fault;
    fault.kind = Kind::Closed;
    return fault;
}

SimFault SimFault::held()
{
    SimFault fault;
    fault.kind = Kind::Held;
    return fault;
}

SimFault SimFault::times(int requests) const
{
    // The original is left alone, so one fault can serve as the base for several;
    // after(2).times(1) sets both counts.
    SimFault fault = *this;
    fault.remaining = requests;
    return fault;
}

SimFault SimFault::after(int requests) const
{
    SimFault fault = *this;
    fault.letThrough = requests;
    return fault;
}
