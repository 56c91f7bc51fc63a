#include "support/simulator_fixture.h"

#include "core/cash/shift_openings.h"
#include "core/registry/service_registry.h"

#include <QTcpServer>

SimulatorFixture::SimulatorFixture(const QString& seedPath)
    : m_http(std::make_shared<QNetworkAccessManager>()),
      m_credentials(std::make_shared<InMemoryCredentialStore>())
{
    m_ready = m_simulator.loadSeed(seedPath) && m_simulator.start() != 0;
    m_api = std::make_shared<ApiClient>(m_http, m_credentials, m_simulator.baseUrl());
}

QString SimulatorFixture::signIn()
{
    const QString token = m_simulator.issueToken();
    m_credentials->setValue(CredentialStore::kToken, token);
    return token;
}

bool SimulatorFixture::signInWhenReady()
{
    if (!m_ready)
        return false;
    signIn();
    return true;
}

void SimulatorFixture::registerInto(ServiceRegistry& registry) const
{
    registry.registerLazySingleton<QNetworkAccessManager>([http = m_http](ServiceRegistry&) { return http; });
    registry.registerLazySingleton<CredentialStore>(
        [credentials = m_credentials](ServiceRegistry&) -> std::shared_ptr<CredentialStore> { return credentials; });
    registry.registerLazySingleton<ApiClient>([api = m_api](ServiceRegistry&) { return api; });
    registry.registerLazySingleton<ShiftOpenings>([](ServiceRegistry&) { return std::make_shared<ShiftOpenings>(); });
}

QUrl SimulatorFixture::refusedBaseUrl()
{
    // A port that was free a moment ago: nothing listens there now.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
}
