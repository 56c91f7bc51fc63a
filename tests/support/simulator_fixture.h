#pragma once

#include "backoffice_simulator.h"
#include "core/api/api_client.h"
#include "core/api/sign_in_client.h"
#include "platform/credentials/in_memory_credential_store.h"

#include <QNetworkAccessManager>

#include <chrono>
#include <memory>

class ServiceRegistry;

// The back-office simulator on a free loopback port, with an ApiClient
// pointed at it over an in-memory credential store.
class SimulatorFixture {
public:
    // Loads the demo seed unless another file is given; fails the running
    // test (QVERIFY-style: check isReady()) when it cannot start.
    explicit SimulatorFixture(const QString& seedPath = BackOfficeSimulator::defaultSeedPath());

    bool isReady() const { return m_ready; }
    BackOfficeSimulator& simulator() { return m_simulator; }
    QUrl baseUrl() const { return m_simulator.baseUrl(); }

    std::shared_ptr<QNetworkAccessManager> http() const { return m_http; }
    std::shared_ptr<InMemoryCredentialStore> credentials() const { return m_credentials; }
    std::shared_ptr<ApiClient> api() const { return m_api; }
    // For the sign-in, which does not go through ApiClient.
    SignInClient signInClient() const { return SignInClient(baseUrl(), ApiClient::kDefaultTimeout); }

    // Stores a token the simulator accepts, as a sign-in would; returns it.
    QString signIn();
    // Signs in when the simulator started; whether it did (for QVERIFY).
    bool signInWhenReady();

    // Puts the fixture's HTTP client, credential store and ApiClient pointed
    // at the simulator into the registry as singletons.
    void registerInto(ServiceRegistry& registry) const;

    // A base URL on a loopback port where nothing listens.
    static QUrl refusedBaseUrl();

private:
    BackOfficeSimulator m_simulator;
    bool m_ready = false;
    std::shared_ptr<QNetworkAccessManager> m_http;
    std::shared_ptr<InMemoryCredentialStore> m_credentials;
    std::shared_ptr<ApiClient> m_api;
};
