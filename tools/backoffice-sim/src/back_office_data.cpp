/*
 * Keeps the back office's tables in memory as JSON arrays, each with an index from a row's id to
 * its position, so a lookup by id scans nothing. Whatever moves or adds rows must bring the index
 * in step before it returns, and changes are reported through changed() once the rows are in
 * place.
 */
#include "back_office_data.h"

#include <QUuid>

namespace {

const QString kId = QStringLiteral("id");

} // namespace

// With duplicate ids the first row wins: ids 5, 7, 5 give 5 at 0 and 7 at 1.
BackOfficeData::Index BackOfficeData::indexOf(const QJsonArray& rows)
{
    Index index;
    index.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qint64 id = rows.at(i).toObject().value(kId).toInteger(-1);
        if (!index.contains(id))
            index.insert(id, i);
    }
    return index;
}

// Replaces all tables at once; seed entries that are not arrays are skipped, and tokens already
// issued stay.
void BackOfficeData::load(const QJsonObject& seed)
{
    m_tables.clear();
    m_indexes.clear();
    m_versions.clear();
    for (auto it = seed.constBegin(); it != seed.constEnd(); ++it) {
        if (it->isArray()) {
            m_tables.insert(it.key(), it->toArray());
            m_indexes.insert(it.key(), indexOf(it->toArray()));
            changed(it.key());
        }
    }
}

std::optional<qsizetype> BackOfficeData::positionOf(const QString& table, qint64 id) const
{
    const auto index = m_indexes.constFind(table);
    if (index == m_indexes.constEnd())
        return std::nullopt;
    const auto at = index->constFind(id);
    if (at == index->constEnd())
        return std::nullopt;
    return *at;
}

std::optional<QJsonObject> BackOfficeData::find(const QString& table, qint64 id) const
{
    const auto at = positionOf(table, id);
    if (!at)
        return std::nullopt;
    return m_tables.constFind(table)->at(*at).toObject();
}

// The new id is one above the highest in the table, whatever id the row came with: 3 and 9 give
// 10, an empty table gives 1. An unknown table is created.
QJsonObject BackOfficeData::insert(const QString& table, QJsonObject row)
{
    QJsonArray& rows = m_tables[table];
    qint64 next = 1;
    for (const QJsonValue& existing : rows)
        next = std::max(next, existing.toObject().value(kId).toInteger() + 1);
    row.insert(kId, next);
    rows.append(row);
    Index& index = m_indexes[table];
    if (!index.contains(next))
        index.insert(next, rows.size() - 1);
    changed(table);
    return row;
}

bool BackOfficeData::update(const QString& table, qint64 id, const QJsonObject& changes)
{
    const auto at = positionOf(table, id);
    if (!at)
        return false;
    QJsonArray& rows = m_tables[table];
    QJsonObject row = rows.at(*at).toObject();
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        // The id stays fixed and the row keeps its place, so the index needs no update.
        if (it.key() != kId)
            row.insert(it.key(), it.value());
    }
    rows.replace(*at, row);
    changed(table);
    return true;
}

bool BackOfficeData::remove(const QString& table, qint64 id)
{
    const auto at = positionOf(table, id);
    if (!at)
        return false;
    QJsonArray& rows = m_tables[table];
    rows.removeAt(*at);
    // Every later row moves up by one.
    m_indexes.insert(table, indexOf(rows));
    changed(table);
    return true;
}

// A value that is not an object, or whose id is not found, comes back unchanged.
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
