#include "back_office_data.h"

#include <QUuid>

namespace {

const QString kId = QStringLiteral("id");

} // namespace

void BackOfficeData::load(const QJsonObject& seed)
{
    m_tables.clear();
    for (auto it = seed.constBegin(); it != seed.constEnd(); ++it) {
        if (it->isArray())
            m_tables.insert(it.key(), it->toArray());
    }
}

std::optional<QJsonObject> BackOfficeData::find(const QString& table, qint64 id) const
{
    for (const QJsonValue& row : m_tables.value(table)) {
        if (row.toObject().value(kId).toInteger(-1) == id)
            return row.toObject();
    }
    return std::nullopt;
}

QJsonObject BackOfficeData::insert(const QString& table, QJsonObject row)
{
    QJsonArray& rows = m_tables[table];
    qint64 next = 1;
    for (const QJsonValue& existing : rows)
        next = std::max(next, existing.toObject().value(kId).toInteger() + 1);
    row.insert(kId, next);
    rows.append(row);
    return row;
}

bool BackOfficeData::update(const QString& table, qint64 id, const QJsonObject& changes)
{
    QJsonArray& rows = m_tables[table];
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(kId).toInteger(-1) != id)
            continue;
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
            if (it.key() != kId)
                row.insert(it.key(), it.value());
        }
        rows.replace(i, row);
        return true;
    }
    return false;
}

bool BackOfficeData::remove(const QString& table, qint64 id)
{
    QJsonArray& rows = m_tables[table];
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(kId).toInteger(-1) == id) {
            rows.removeAt(i);
            return true;
        }
    }
    return false;
}

QJsonValue BackOfficeData::expand(const QString& table, const QJsonValue& reference) const
{
    if (!reference.isObject())
        return reference;
    const auto row = find(table, reference.toObject().value(kId).toInteger(-1));
    return row ? QJsonValue(*row) : reference;
}

QJsonArray BackOfficeData::expandAll(const QString& table, const QJsonArray& references) const
{
    QJsonArray expanded;
    for (const QJsonValue& reference : references)
        expanded.append(expand(table, reference));
    return expanded;
}

QString BackOfficeData::issueToken()
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tokens.insert(token);
    return token;
}
