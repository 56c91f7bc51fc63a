#pragma once

#include "core/api/unsure_writes.h"
#include "core/result/result.h"
#include "backoffice_simulator.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// A write of the terminal, sent through its repository against the
// simulator: what it sends, how the back office is read to find it out,
// and how many times the back office holds it.
struct WriteCase {
    QString method;
    QString route; // the write's route pattern
    QString readRoute; // the route its outcome is found out from
    QString readMethod = QStringLiteral("GET");
    // Builds the fixture; the write's outcome as the screen shows it ("ok"
    // or the failure's message) is given by act, the times the back office
    // holds it by applied.
    std::function<void(WriteCase&)> setUp;
    std::function<QString()> act;
    std::function<int()> applied;
    std::shared_ptr<void> fixture;
    BackOfficeSimulator* simulator = nullptr;
    // Reads of readRoute made before the write is sent.
    int readsBefore = 0;
    // What the screen says when the outcome cannot be found out.
    QString unknownText = kUnknownOutcomeText;
    // How a refusal of the back office reads on the screen: its "error" (or
    // "message") text, or a fixed text of the write.
    enum class Refusal { Text, Fixed } refusal = Refusal::Text;
    QString fixedRefusal;
    // For a write to a list a screen shows: the entries it shows (the
    // stored copy it reads) and those the back office holds, as sorted keys.
    std::function<QList<qint64>()> shown;
    std::function<QList<qint64>()> held;
    // A write that is safe to repeat: the same values again change nothing.
    // Its lost answer is not found out; sent again, it leaves the back
    // office as once.
    bool repeatable = false;
};

// The sorted keys of the rows of a back office table that hold.
QList<qint64> keysWhere(BackOfficeSimulator& sim, const QString& table,
                        const std::function<std::optional<qint64>(const QJsonObject&)>& keyOf);

template <typename T>
QList<qint64> sortedIds(const QList<T>& entries)
{
    QList<qint64> ids;
    for (const T& entry : entries)
        ids.append(entry.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The rows of a list of terminal 1 of the back office, by id.
std::function<QList<qint64>()> terminalRows(BackOfficeSimulator& sim, const QString& table);

template <typename T>
QString outcomeOf(const Result<T>& result)
{
    return result.isFailure() ? result.failure().message() : QStringLiteral("ok");
}

int rowsWhere(BackOfficeSimulator& sim, const QString& table, const std::function<bool(const QJsonObject&)>& holds);

// The requests of the write's route that reached the back office.
int writesReceived(BackOfficeSimulator& sim, const WriteCase& c);
