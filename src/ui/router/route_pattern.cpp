/*
 * Compiles a route pattern into an anchored regular expression with one capture group per
 * parameter, then matches paths against it and returns the captures by name.
 */
#include "ui/router/route_pattern.h"

RoutePattern::RoutePattern(const QString& pattern) : m_text(pattern)
{
    static const QRegularExpression parameter(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString regex = QStringLiteral("\\A");
    qsizetype last = 0;
    auto it = parameter.globalMatch(pattern);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        regex += QRegularExpression::escape(pattern.mid(last, m.capturedStart() - last));
        // Lazy, so a group ends at the first following literal that lets the rest match:
        // "/bill-payment12.50&7" gives total "12.50" and ticketId "7".
        regex += QStringLiteral("([^/]*?)");
        m_names << m.captured(1);
        last = m.capturedEnd();
    }
    regex += QRegularExpression::escape(pattern.mid(last)) + QStringLiteral("\\z");
    m_regex.setPattern(regex);
}

std::optional<RouteParams> RoutePattern::match(const QString& path) const
{
    const QRegularExpressionMatch m = m_regex.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    RouteParams params;
    // Group 0 is the whole match, so name i belongs to group i + 1.
    for (qsizetype i = 0; i < m_names.size(); ++i)
        params.insert(m_names[i], m.captured(int(i) + 1));
    return params;
}

QString matchedPath(const QString& location)
{
    const qsizetype query = location.indexOf(QLatin1Char('?'));
    return query < 0 ? location : location.left(query);
}
