#pragma once

#include "back_office_data.h"
#include "contract/route_form.h"
#include "routes/article_views.h"
#include "sim_fault.h"
#include "sim_request.h"
#include "sim_router.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QTcpSocket;
class SimHttpServer;

// An in-memory back office over real HTTP: serves the terminal's endpoints
// under "/api" from a seed, checks the bearer token on every route but the
// sign-in, refuses every request that departs from its route's form
// (contract/), records every request, and lets a test make any route fail.
class BackOfficeSimulator : public QObject {
    Q_OBJECT

public:
    // The demo seed of the source tree.
    static QString defaultSeedPath();

    explicit BackOfficeSimulator(QObject* parent = nullptr);
    ~BackOfficeSimulator() override;

    // The seed file's object; none (and the reason in error) when it
    // cannot be read.
    static std::optional<QJsonObject> readSeed(const QString& path, QString* error = nullptr);

    // Replaces the data by the seed file's; false (and the reason in
    // error) when it cannot be read.
    bool loadSeed(const QString& path, QString* error = nullptr);
    void loadSeed(const QJsonObject& seed);

    // Listens on the address and port (0: a free port); the port, or 0
    // when it cannot listen.
    quint16 start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const { return m_port; }
    // Stops listening, as a back office that is down: every new connection
    // is refused. start(port()) listens again.
    void stop();
    // http://127.0.0.1:<port>/api
    QUrl baseUrl() const;

    BackOfficeData& data() { return m_data; }
    SimRouter& router() { return m_router; }
    const contract::RouteForms& forms() const { return m_forms; }

    // A valid bearer token, as a sign-in would hand out.
    QString issueToken() { return m_data.issueToken(); }

    // Makes a route fail until cleared. The path is either a concrete path
    // ("/tpv/3") or a route pattern ("/tpv/{id}"); the query is ignored.
    // A fault answers before the token check, so it needs no sign-in.
    void setFault(const QString& method, const QString& path, const SimFault& fault);
    void clearFault(const QString& method, const QString& path);
    void clearFaults() { m_faults.clear(); }

    // Holds a route's answers: its requests are recorded at once but handled
    // (faults included) and answered only when released, so that a test can
    // act while the terminal waits. The path is concrete or a pattern, as
    // for faults.
    void holdAnswers(const QString& method, const QString& path);
    // Handles and answers every held request, oldest first, and holds no more.
    void releaseHeld();
    qsizetype heldCount() const { return m_held.size(); }
    // Answers held by a held fault (the work done, the answer kept), oldest
    // first; the number released. Answers whose connection went are dropped.
    int releaseHeldAnswers();
    int heldAnswerCount() const { return int(m_heldAnswers.size()); }

    // Every request received, oldest first.
    const QList<SimRequest>& requests() const { return m_requests; }
    QList<SimRequest> requestsTo(const QString& method, const QString& path) const;
    void clearRequests() { m_requests.clear(); }

private:
    void dispatch(const QHttpServerRequest& request, QTcpSocket* socket);
    SimFault* faultFor(const SimRequest& request, const SimRouter::Route* route);
    bool isHeld(const SimRequest& request, const SimRouter::Route* route) const;
    // The request's answer: a fault's, not found, not authorised, or the route's.
    void answer(const QHttpServerRequest& httpRequest, QTcpSocket* socket, const SimRequest& request, bool underApi);

    struct HeldRequest {
        SimRequest request;
        const QHttpServerRequest* httpRequest;
        QPointer<QTcpSocket> socket; // gone when the client gave up
        bool underApi = true;
    };

    BackOfficeData m_data;
    // Built with the seed, so that even the first search of a large
    // catalogue is answered at once.
    ArticleViews m_articleViews{m_data};
    SimRouter m_router;
    const contract::RouteForms m_forms;
    SimHttpServer* m_server;
    quint16 m_port = 0;
    QHash<QString, SimFault> m_faults;
    QList<SimRequest> m_requests;
    QSet<QString> m_holds;
    QList<HeldRequest> m_held;
    struct HeldAnswer;
    std::vector<std::shared_ptr<HeldAnswer>> m_heldAnswers;
};
