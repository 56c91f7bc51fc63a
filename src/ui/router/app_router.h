#pragma once

#include "ui/router/route_pattern.h"
#include "ui/router/route_request.h"
#include "model/enums/status_enums.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <vector>

class ControllerBase;
class QStackedWidget;
class QWidget;

// Builds the page of a route. A request that does not fit the route is
// refused by throwing RouteArgumentError, and the router shows its not-found
// page; anything else thrown goes on to the caller (the error hook).
using RouteBuilder = std::function<QWidget*(const RouteRequest&)>;
using RouteResultHandler = std::function<void(const QVariant&)>;

// The navigator: a stack of pages shown in a QStackedWidget. go replaces the
// stack, push stacks a page that pop removes (optionally with a result for
// whoever pushed it). Every navigation, and every refresh, passes through the
// redirect by session status.
class AppRouter : public QObject {
    Q_OBJECT
public:
    // The router lives as a child of the stack, where pages find it (of()).
    AppRouter(QStackedWidget* stack, std::function<AuthenticationStatus()> status);
    ~AppRouter() override;

    static AppRouter* of(const QWidget* widget);

    // Attaches the page builder of one of the routes of AppRoutes::all().
    // A pattern that is not one of them is a programming error: it stops a
    // debug build, is reported as critical otherwise, and returns false.
    bool addRoute(const QString& pattern, RouteBuilder builder);

    // The patterns of AppRoutes::all() that no builder was attached to.
    QStringList routesWithoutPage() const;

    // Re-runs the redirect after every state the controller publishes.
    void refreshOn(ControllerBase* controller);

    void go(const QString& location, const QVariant& argument = {});
    void push(const QString& location, const QVariant& argument = {});
    // The handler runs once, only with a value, and only while receiver (by
    // default the page on top when pushing) lives.
    void push(const QString& location, const QVariant& argument, QObject* receiver,
              RouteResultHandler onResult);
    // Removes the top page; false when it is the only one.
    bool pop(const QVariant& result = {});

    QString location() const;
    QStringList locations() const;
    int depth() const { return int(m_entries.size()); }
    QWidget* currentPage() const;
    QStackedWidget* stack() const { return m_stack; }

public Q_SLOTS:
    // Redirects the current location again (after a change of the session).
    void refresh();

Q_SIGNALS:
    void locationChanged(const QString& location);

private:
    struct Route {
        RoutePattern pattern;
        RouteBuilder builder;
    };
    struct Entry {
        QString location;
        QPointer<QWidget> page;
        QPointer<QObject> receiver;
        RouteResultHandler onResult;
    };

    std::optional<QString> redirected(const QString& location) const;
    QWidget* buildPage(const QString& location, const QVariant& argument);
    QWidget* notFoundPage(const QString& location);
    void replaceStack(const QString& location, const QVariant& argument);
    void closeDialogs();
    void dropPage(QWidget* page);
    void showTop();

    QStackedWidget* m_stack;
    std::function<AuthenticationStatus()> m_status;
    std::vector<Route> m_routes;
    std::vector<Entry> m_entries;
};
