#pragma once

#include "core/registry/service_registry.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class AppRouter;
class AuthController;
class LocalStore;
class QWidget;
class SimulatorFixture;

// The terminal's root view as start-up builds it, over the simulator and a
// local store in the given folder: every feature module, every route, and a
// snack-bar host that records what it shows.
class SessionHarness {
public:
    // A back office with one account, two restaurants and three terminals
    // (one of them already in use).
    static QJsonObject seed();
    static inline const QString kEmail = QStringLiteral("caja@lapalapa.mx");
    static inline const QString kPassword = QStringLiteral("secreto1");

    // baseUrl: where the API lives; the simulator's when empty.
    SessionHarness(SimulatorFixture& sim, const QString& storeFolder, const QUrl& baseUrl = {});
    ~SessionHarness();

    // Builds the root view (which holds the first frame, starts the session
    // check and starts at "/login") and shows it.
    void start(int width = 1024, int height = 768);
    // Signs in through the form and chooses "La Palapa Centro" with "Caja 1";
    // checks the screens on the way (a failed check ends the calling test).
    void signInAndChooseTerminal();

    ServiceRegistry& registry() { return m_registry; }
    AuthController& auth() { return *m_auth; }
    AppRouter& router() { return *m_router; }
    QWidget& window() { return *m_window; }
    LocalStore& store();
    QWidget* page() const;
    // Every snack-bar message shown so far, oldest first.
    const QStringList& snackMessages() const { return m_snacks; }

    template <typename T>
    T* find(const QString& name) const;

private:
    ServiceRegistry m_registry;
    std::unique_ptr<QWidget> m_window;
    AppRouter* m_router = nullptr;
    std::shared_ptr<AuthController> m_auth;
    QStringList m_snacks;
};

#include <QWidget>

template <typename T>
T* SessionHarness::find(const QString& name) const
{
    return m_window->findChild<T*>(name);
}
