#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

using RouteParams = QHash<QString, QString>;

// A compiled route pattern such as "/bill-payment:total&:ticketId". A
// parameter matches the (possibly empty) text up to the next "/" or the
// literal text that follows it; the whole path must match.
class RoutePattern {
public:
    explicit RoutePattern(const QString& pattern);

    const QString& text() const { return m_text; }
    std::optional<RouteParams> match(const QString& path) const;

private:
    QString m_text;
    QStringList m_names;
    QRegularExpression m_regex;
};

// The path of a location: the location without any query.
QString matchedPath(const QString& location);
