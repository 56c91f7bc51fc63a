/*
 * Keeps routes in the order they were added and finds the first that fits a method and path,
 * comparing segment by segment. A literal route must therefore be added before a {name} route that
 * would also fit it.
 */
#include "sim_router.h"

namespace {

QStringList segmentsOf(const QString& path)
{
    // Empty parts are dropped, so "/a/b/" and "/a//b" match like "/a/b".
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isParameter(const QString& segment)
{
    // A bare "{}" has no name and counts as literal text.
    return segment.size() > 2 && segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

} // namespace

void SimRouter::add(const QString& method, const QString& pattern, Handler handler, Access access)
{
    m_routes.push_back(Route{method, pattern, segmentsOf(pattern), std::move(handler), access});
}

std::optional<SimRouter::Match> SimRouter::match(const QString& method, const QString& path) const
{
    const QStringList parts = segmentsOf(path);
    for (const Route& route : m_routes) {
        if (route.method != method || route.segments.size() != parts.size())
            continue;
        // Fresh for each route, so values from a failed attempt do not leak. The pointer leads
        // into m_routes, and a later add() may invalidate it.
        Match found{&route, {}};
        bool fits = true;
        for (qsizetype i = 0; i < parts.size() && fits; ++i) {
            const QString& segment = route.segments.at(i);
            if (isParameter(segment))
                found.params.insert(segment.mid(1, segment.size() - 2), parts.at(i));
            else
                fits = segment == parts.at(i);
        }
        if (fits)
            return found;
    }
    return std::nullopt;
}
