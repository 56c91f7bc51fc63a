/*
 * Decides where a location leads for each session status, after cutting off its query. The answer
 * is built from the bare path, so "/receipts?x=1" when authenticated gives "/receipts".
 */
#include "ui/router/redirect_by_auth_status.h"

#include "ui/router/app_routes.h"
#include "ui/router/route_pattern.h"

#include <vector>

namespace {

bool isKnownRoute(const QString& path)
{
    // Compiled once, on the first call, because building the regular expressions for each redirect
    // would repeat the same work.
    static const std::vector<RoutePattern> patterns = [] {
        std::vector<RoutePattern> out;
        for (const QString& route : AppRoutes::all())
            out.emplace_back(route);
        return out;
    }();
    for (const RoutePattern& pattern : patterns) {
        if (pattern.match(path))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> redirectByAuthStatus(AuthenticationStatus status, const QString& location)
{
    const QString path = matchedPath(location);
    switch (status) {
    case AuthenticationStatus::verifying:
        if (path == AppRoutes::sale || path == AppRoutes::login)
            return path;
        return std::nullopt;
    case AuthenticationStatus::unauthenticated:
        if (path == AppRoutes::login || path == AppRoutes::appPrefs)
            return path;
        // Signed out, even an unknown path leads to login, so the route table need not be
        // consulted.
        return AppRoutes::login;
    case AuthenticationStatus::authenticated:
        // The download runs again whenever a sign-in screen is asked for.
        if (path == AppRoutes::login || path == AppRoutes::appPrefs || path == AppRoutes::getData)
            return AppRoutes::getData;
        if (isKnownRoute(path))
            return path;
        // An unknown path falls back to the sale screen once signed in.
        return AppRoutes::sale;
    }
    return std::nullopt;
}
