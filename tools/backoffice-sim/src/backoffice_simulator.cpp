/*
 * Takes each HTTP request along one path: dispatch turns it into a SimRequest and records it, then
 * either parks it or passes it to answer, which applies faults, the token check, the form check
 * and the route's handler in that order. Holds and faults share one key format, so both accept a
 * concrete path or a route pattern. The two queues differ: m_held keeps requests not yet handled,
 * m_heldAnswers keeps responses already worked out.
 */
#include "backoffice_simulator.h"

#include "routes/route_groups.h"
#include "sim_http_server.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace {

const QString kApiPrefix = QStringLiteral("/api");

// Upper-cases the method so that callers may write it in either case: "get" and "/tpv/3" give "GET
// /tpv/3". Every insert and lookup in m_faults and m_holds must go through here.
QString faultKey(const QString& method, const QString& path)
{
    return method.toUpper() + QLatin1Char(' ') + path;
}

QString methodName(QHttpServerRequest::Method method)
{
    const QMetaEnum meta = QMetaEnum::fromType<QHttpServerRequest::Method>();
    return QString::fromLatin1(meta.valueToKey(static_cast<int>(method))).toUpper();
}

} // namespace

struct BackOfficeSimulator::HeldAnswer {
    QPointer<QTcpSocket> socket;
    SimResponse response;
};

QString BackOfficeSimulator::defaultSeedPath()
{
    return QStringLiteral(BACKOFFICE_SIM_DEFAULT_SEED);
}

BackOfficeSimulator::BackOfficeSimulator(QObject* parent)
    : QObject(parent),
      m_server(new SimHttpServer([this](const QHttpServerRequest& r, QTcpSocket* s) { dispatch(r, s); }, this))
{
    addAllRoutes(m_router, m_data, m_articleViews);
}

BackOfficeSimulator::~BackOfficeSimulator() = default;

int BackOfficeSimulator::releaseHeldAnswers()
{
    // Emptying the member first means an answer held while this loop runs waits for the next
    // release.
    const std::vector<std::shared_ptr<HeldAnswer>> held = std::exchange(m_heldAnswers, {});
    int released = 0;
    for (const std::shared_ptr<HeldAnswer>& answer : held) {
        if (!answer->socket || answer->socket->state() != QAbstractSocket::ConnectedState)
            continue;
        SimHttpServer::writeLater(answer->socket, answer->response.status, answer->response.contentType,
                                  answer->response.body);
        ++released;
    }
    return released;
}

std::optional<QJsonObject> BackOfficeSimulator::readSeed(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    return document.object();
}

bool BackOfficeSimulator::loadSeed(const QString& path, QString* error)
{
    const std::optional<QJsonObject> seed = readSeed(path, error);
    if (seed)
        loadSeed(*seed);
    return seed.has_value();
}

void BackOfficeSimulator::loadSeed(const QJsonObject& seed)
{
    // The views are built from m_data, so refreshing them before the load would leave them on the
    // old rows.
    m_data.load(seed);
    m_articleViews.refresh();
}

quint16 BackOfficeSimulator::start(quint16 port, const QHostAddress& address)
{
    // Kept after stop, so that start(port()) can ask for the same port again; a failed listen
    // stores 0.
    m_port = m_server->listen(address, port);
    return m_port;
}

void BackOfficeSimulator::stop()
{
    // Closing a QTcpServer leaves its accepted connections open, so kept-alive clients could go on
    // talking; their sockets are aborted as well, which discards unsent data.
    for (QTcpServer* server : m_server->servers())
        server->close();
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>())
        socket->abort();
}

QUrl BackOfficeSimulator::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(kApiPrefix));
}

void BackOfficeSimulator::setFault(const QString& method, const QString& path, const SimFault& fault)
{
    m_faults.insert(faultKey(method, path), fault);
}

void BackOfficeSimulator::clearFault(const QString& method, const QString& path)
{
    m_faults.remove(faultKey(method, path));
}

void BackOfficeSimulator::holdAnswers(const QString& method, const QString& path)
{
    m_holds.insert(faultKey(method, path));
}

void BackOfficeSimulator::releaseHeld()
{
    m_holds.clear();
    const QList<HeldRequest> held = std::exchange(m_held, {});
    // Requests whose client has gone are skipped without running their handler or using up a
    // fault.
    for (const HeldRequest& entry : held) {
        if (entry.socket)
            answer(*entry.httpRequest, entry.socket, entry.request, entry.underApi);
    }
}

bool BackOfficeSimulator::isHeld(const SimRequest& request, const SimRouter::Route* route) const
{
    return m_holds.contains(faultKey(request.method, request.path))
        || (route && m_holds.contains(faultKey(request.method, route->pattern)));
}

// The path is compared as recorded, without the "/api" prefix and with real values: "/tpv/3" finds
// requests, the pattern "/tpv/{id}" does not.
QList<SimRequest> BackOfficeSimulator::requestsTo(const QString& method, const QString& path) const
{
    QList<SimRequest> found;
    for (const SimRequest& request : m_requests) {
        if (request.method == method.toUpper() && request.path == path)
            found.append(request);
    }
    return found;
}

// Finds the fault for this request and uses up one of its counts, so it must be called once per
// answered request. With letThrough 2 and remaining 1, the first two requests pass, the third
// fails and later ones pass again. A negative remaining is never counted down and fails without
// end. The pointer refers into m_faults and holds until that hash changes.
SimFault* BackOfficeSimulator::faultFor(const SimRequest& request, const SimRouter::Route* route)
{
    // A fault on the concrete path hides one on the pattern, even when its own count is spent.
    auto it = m_faults.find(faultKey(request.method, request.path));
    if (it == m_faults.end() && route)
        it = m_faults.find(faultKey(request.method, route->pattern));
    if (it == m_faults.end())
        return nullptr;
    if (it->letThrough > 0) {
        --it->letThrough;
        return nullptr;
    }
    if (it->remaining == 0)
        return nullptr;
    if (it->remaining > 0)
        --it->remaining;
    return &*it;
}

void BackOfficeSimulator::dispatch(const QHttpServerRequest& httpRequest, QTcpSocket* socket)
{
    SimRequest request;
    request.method = methodName(httpRequest.method());
    request.path = httpRequest.url().path();
    request.query = httpRequest.query();
    request.headers = httpRequest.headers();
    request.body = httpRequest.body();
    // The slash keeps a path such as "/apiary" out. Under the prefix, "/api/tpv/3" becomes
    // "/tpv/3"; other paths stay whole, are matched to no route and end in a 404 unless a fault
    // answers first.
    const bool underApi = request.path == kApiPrefix || request.path.startsWith(kApiPrefix + QLatin1Char('/'));
    if (underApi)
        request.path = request.path.mid(kApiPrefix.size());

    const auto match = underApi ? m_router.match(request.method, request.path) : std::nullopt;
    if (match)
        request.params = match->params;
    m_requests.append(request);

    if (isHeld(request, match ? match->route : nullptr)) {
        m_held.append({request, &httpRequest, socket, underApi});
        return;
    }
    answer(httpRequest, socket, request, underApi);
}

void BackOfficeSimulator::answer(const QHttpServerRequest& httpRequest, QTcpSocket* socket, const SimRequest& request,
                                 bool underApi)
{
    // Matched afresh because a parked request keeps no route; its parameters are already in
    // request.
    const auto match = underApi ? m_router.match(request.method, request.path) : std::nullopt;
    const SimFault* fault = faultFor(request, match ? match->route : nullptr);
    // Without a fault the kind is still Answer, which is why the tests below also check the
    // pointer.
    const SimFault::Kind kind = fault ? fault->kind : SimFault::Kind::Answer;
    auto reply = [&](const SimResponse& response) {
        if (fault && kind == SimFault::Kind::Dropped) {
            SimHttpServer::dropMidAnswer(socket, response.status, response.body);
        } else if (fault && kind == SimFault::Kind::Closed) {
            socket->disconnectFromHost();
        } else if (fault && kind == SimFault::Kind::Held) {
            m_heldAnswers.push_back(std::make_shared<HeldAnswer>(
                HeldAnswer{socket, response}));
        } else {
            SimHttpServer::respond(httpRequest, socket, response.status, response.contentType, response.body);
        }
    };

    // These two kinds stop here, before the handler, so the data stays unchanged; NoAnswer writes
    // nothing at all. Dropped, Closed and Held go on through the checks and the handler, and only
    // the delivery of the result differs.
    if (fault && (kind == SimFault::Kind::Answer || kind == SimFault::Kind::NoAnswer)) {
        if (kind == SimFault::Kind::Answer)
            SimHttpServer::respond(httpRequest, socket, fault->status, fault->contentType, fault->body,
                                   fault->headers);
        return;
    }
    if (!match) {
        reply(SimResponse::refusal(404, QStringLiteral("Ruta no encontrada")));
        return;
    }
    if (match->route->access == SimRouter::Access::Token) {
        const QByteArray authorization = request.header("authorization");
        const bool bearer = authorization.startsWith("Bearer ");
        if (!bearer || !m_data.acceptsToken(QString::fromUtf8(authorization.mid(7)))) {
            reply(SimResponse::refusal(401, QStringLiteral("No autorizado")));
            return;
        }
    }
    // Checked after the token, so a request without a valid one gets 401 even when its form is
    // wrong too; a refused form never reaches the handler.
    if (const auto refused = m_forms.refusalOf(request.method, match->route->pattern, request, m_data)) {
        reply(*refused);
        return;
    }
    reply(match->route->handler(request));
}
