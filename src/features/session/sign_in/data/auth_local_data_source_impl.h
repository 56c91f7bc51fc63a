/*
 * Implements the local side of the session over two shared stores, one for secrets and one for
 * plain records. It keeps no copy of what it reads, so each read goes back to the store.
 */
#pragma once

#include "features/session/sign_in/data/auth_local_data_source.h"

#include <memory>

class CredentialStore;
class LocalStore;

class AuthLocalDataSourceImpl : public AuthLocalDataSource {
public:
    AuthLocalDataSourceImpl(std::shared_ptr<CredentialStore> credentials, std::shared_ptr<LocalStore> store);

    QCoro::Task<std::optional<SessionUser>> readStoredUser() override;
    QCoro::Task<void> saveUser(SessionUser user) override;
    QCoro::Task<std::optional<AppPrefs>> readAppPrefs() override;
    QCoro::Task<void> saveAppPrefs(AppPrefs prefs) override;
    QCoro::Task<void> saveToken(QString token) override;
    QCoro::Task<void> saveCredentials(QString email, QString password) override;
    QCoro::Task<StoredCredentials> readCredentials() override;
    QCoro::Task<void> clearSession() override;

private:
    /* Receives the token, e-mail and password; the other store gets the user without the token. */
    std::shared_ptr<CredentialStore> m_credentials;
    std::shared_ptr<LocalStore> m_store;
};
