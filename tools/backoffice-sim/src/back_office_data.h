#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

// The simulated back office's records: named tables of JSON objects with
// an integer "id", filled from a seed and changed by what the terminal
// writes during the run; plus the bearer tokens it has handed out.
class BackOfficeData {
public:
    // Replaces every table by the seed's top-level arrays.
    void load(const QJsonObject& seed);

    QJsonArray rows(const QString& table) const { return m_tables.value(table); }
    // Changes whenever the table's rows change, and never comes back.
    quint64 version(const QString& table) const { return m_versions.value(table); }
    // The first row with that id.
    std::optional<QJsonObject> find(const QString& table, qint64 id) const;

    // Appends the row with the next free id and returns it.
    QJsonObject insert(const QString& table, QJsonObject row);
    // Merges the given keys into the row with that id; false when none.
    bool update(const QString& table, qint64 id, const QJsonObject& changes);
    bool remove(const QString& table, qint64 id);

    // The full row of {"id": n} references (objects whose id is found in
    // the table); anything else is returned unchanged.
    QJsonValue expand(const QString& table, const QJsonValue& reference) const;
    QJsonArray expandAll(const QString& table, const QJsonArray& references) const;

    QString issueToken();
    bool acceptsToken(const QString& token) const { return m_tokens.contains(token); }

private:
    // Where each id first appears in a table, so that expanding the
    // references of a large catalogue does not search it again and again.
    using Index = QHash<qint64, qsizetype>;
    static Index indexOf(const QJsonArray& rows);
    std::optional<qsizetype> positionOf(const QString& table, qint64 id) const;
    void changed(const QString& table) { m_versions.insert(table, ++m_lastVersion); }

    QHash<QString, QJsonArray> m_tables;
    QHash<QString, Index> m_indexes;
    QHash<QString, quint64> m_versions;
    quint64 m_lastVersion = 0;
    QSet<QString> m_tokens;
};
