/*
 * Reads the simulator's tables and its request log directly, so a test can compare what a
 * repository reported with what was really stored or received. Nothing is cached: each call walks
 * the current rows or requests again.
 */
#include "support/write_case.h"

QList<qint64> keysWhere(BackOfficeSimulator& sim, const QString& table,
                        const std::function<std::optional<qint64>(const QJsonObject&)>& keyOf)
{
    QList<qint64> keys;
    for (const QJsonValue& row : sim.data().rows(table)) {
        if (const std::optional<qint64> key = keyOf(row.toObject()))
            keys.append(*key);
    }
    // Sorting lets two key lists be compared whatever the row order. Duplicates stay, so an entry
    // stored twice shows up as two equal keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::function<QList<qint64>()> terminalRows(BackOfficeSimulator& sim, const QString& table)
{
    // Holds the simulator by reference, so the simulator must outlive the returned function. The
    // table is read at each call, not here.
    return [&sim, table] {
        return keysWhere(sim, table, [](const QJsonObject& row) -> std::optional<qint64> {
            if (row.value("tpvId").toInteger() != 1)
                return std::nullopt;
            return row.value("id").toInteger();
        });
    };
}

int rowsWhere(BackOfficeSimulator& sim, const QString& table, const std::function<bool(const QJsonObject&)>& holds)
{
    int count = 0;
    for (const QJsonValue& row : sim.data().rows(table))
        count += holds(row.toObject()) ? 1 : 0;
    return count;
}

int writesReceived(BackOfficeSimulator& sim, const WriteCase& c)
{
    int count = 0;
    for (const SimRequest& request : sim.requests()) {
        // The log has concrete paths such as /customers/1 while c.route is a pattern such as
        // /customers/{id}, so the router translates one into the other. Repeated sends count
        // separately, and a path without a route counts as 0.
        const auto match = sim.router().match(request.method, request.path);
        count += request.method == c.method && match && match->route->pattern == c.route ? 1 : 0;
    }
    return count;
}
