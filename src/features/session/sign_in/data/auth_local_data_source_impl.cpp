/*
 * Keeps the session on the terminal by splitting it between two stores: the token, e-mail and
 * password go to the credential store, the user and the terminal choice to the local store.
 * Entities are turned into stored records on the way in and back through entityOrNone on the way
 * out, which tells an empty key from an unusable value.
 */
#include "features/session/sign_in/data/auth_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"
#include "platform/credentials/credential_store.h"

namespace {

// The entity stored under key as record R; none when the key holds nothing.
template <typename R>
std::optional<typename R::Entity> entityOrNone(const BoxValue& value, const QString& key)
{
    // An empty key is an ordinary answer, as on a terminal where nobody has signed in yet.
    if (value.isNull())
        return std::nullopt;
    if (auto entity = storedEntity<R>(value))
        return entity;
    // A value that is there but does not read as R is an error. Answering none would make a
    // damaged entry look like a terminal without a session.
    throw CacheException(QStringLiteral("El valor guardado en \"%1\" no tiene el tipo esperado").arg(key));
}

} // namespace

AuthLocalDataSourceImpl::AuthLocalDataSourceImpl(std::shared_ptr<CredentialStore> credentials,
                                                 std::shared_ptr<LocalStore> store)
    : m_credentials(std::move(credentials)), m_store(std::move(store))
{
}

QCoro::Task<std::optional<SessionUser>> AuthLocalDataSourceImpl::readStoredUser()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::user);
    co_return entityOrNone<SessionUserModel>(value, StoreKeys::user);
}

QCoro::Task<void> AuthLocalDataSourceImpl::saveUser(SessionUser user)
{
    // The parameter is a copy, so clearing the token here leaves the caller's user intact.
    user.token.clear();
    co_await m_store->saveLocal(StoreKeys::user, storedValue<SessionUserModel>(user));
}

QCoro::Task<std::optional<AppPrefs>> AuthLocalDataSourceImpl::readAppPrefs()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::appPrefs);
    co_return entityOrNone<AppPrefsModel>(value, StoreKeys::appPrefs);
}

QCoro::Task<void> AuthLocalDataSourceImpl::saveAppPrefs(AppPrefs prefs)
{
    co_await m_store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(prefs));
}

QCoro::Task<void> AuthLocalDataSourceImpl::saveToken(QString token)
{
    co_await m_credentials->write(CredentialStore::kToken, std::move(token));
}

QCoro::Task<void> AuthLocalDataSourceImpl::saveCredentials(QString email, QString password)
{
    co_await m_credentials->write(CredentialStore::kUser, std::move(email));
    co_await m_credentials->write(CredentialStore::kPassword, std::move(password));
}

QCoro::Task<StoredCredentials> AuthLocalDataSourceImpl::readCredentials()
{
    StoredCredentials credentials;
    // Two separate reads; an entry that is absent becomes an empty string, so this method does not
    // report a missing sign-in itself.
    credentials.user = (co_await m_credentials->read(CredentialStore::kUser)).value_or(QString());
    credentials.password = (co_await m_credentials->read(CredentialStore::kPassword)).value_or(QString());
    co_return credentials;
}

QCoro::Task<void> AuthLocalDataSourceImpl::clearSession()
{
    // Only these two keys go. The terminal choice and the entries of the credential store stay,
    // but without the stored user AuthController::checkSession stops before it tries them.
    co_await m_store->deleteLocal(StoreKeys::user);
    co_await m_store->deleteLocal(StoreKeys::catalogTabs);
}
