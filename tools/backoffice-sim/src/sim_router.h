#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The simulator's route table. A pattern is a path whose segments are
// literal or {name}: "/tpv/printers/{id}".
class SimRouter {
public:
    using Handler = std::function<SimResponse(const SimRequest&)>;
    enum class Access { Token, Public };

    struct Route {
        QString method;
        QString pattern;
        QStringList segments;
        Handler handler;
        Access access;
    };

    struct Match {
        const Route* route;
        QHash<QString, QString> params;
    };

    void add(const QString& method, const QString& pattern, Handler handler, Access access = Access::Token);

    // The first route of the method whose pattern fits the path.
    std::optional<Match> match(const QString& method, const QString& path) const;

    const std::vector<Route>& routes() const { return m_routes; }

private:
    std::vector<Route> m_routes;
};
