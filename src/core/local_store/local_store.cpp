#include "core/local_store/local_store.h"

#include "model/box/box_error.h"

#include <QCoro/QCoroFuture>

LocalStore::LocalStore(QString folder, const BoxAdapters& adapters)
    : m_opening(LocalBox::open(folder, kBoxName, adapters, LocalBox::Unreadable::KeepAside))
{
    QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &m_watcher, [this]() { openingEnded(); });
    m_watcher.setFuture(m_opening);
}

void LocalStore::openingEnded()
{
    try {
        m_opening.waitForFinished();
        if (m_opening.resultCount() > 0)
            m_box = m_opening.result();
    } catch (...) {
        m_openingError = std::current_exception();
    }
    if (!m_box && !m_openingError)
        m_openingError = std::make_exception_ptr(BoxError(QStringLiteral("Box has already been closed.")));
    m_openingDone = true;
    // Each resumed operation runs up to its write before the next resumes,
    // so the writes reach the box in the order the operations were issued.
    // A resumed operation may end with the store's last owner: then nothing
    // of this store is touched again.
    const std::weak_ptr<const bool> alive = m_alive;
    while (!m_waiting.empty()) {
        auto handle = m_waiting.front();
        m_waiting.pop_front();
        handle.resume();
        if (alive.expired())
            return;
    }
}

QString LocalStore::keptAsideFile() const
{
    // Read from the opening itself: whoever watches it may hear of its end
    // before this store does.
    if (!m_opening.isFinished() || m_opening.resultCount() == 0)
        return {};
    return m_opening.resultAt(0)->keptAsideFile();
}

LocalBox& LocalStore::OpenAwaiter::await_resume() const
{
    if (m_store.m_openingError)
        std::rethrow_exception(m_store.m_openingError);
    return *m_store.m_box;
}

QCoro::Task<void> LocalStore::saveLocal(QString key, BoxValue value)
{
    LocalBox& box = co_await OpenAwaiter(*this);
    co_await box.put(key, value);
}

QCoro::Task<void> LocalStore::saveLocal(QString key, ArticleList articles)
{
    LocalBox& box = co_await OpenAwaiter(*this);
    co_await box.putEncoded(key, articles.encoded());
}

QCoro::Task<BoxValue> LocalStore::loadLocal(QString key)
{
    LocalBox& box = co_await OpenAwaiter(*this);
    // A large value left encoded at opening is built off the event loop;
    // the read answers with the value the key held when it was issued.
    if (const std::shared_ptr<DeferredValue> pending = box.pendingValue(key)) {
        co_await pending->built();
        co_return box.builtValue(key, pending);
    }
    co_return box.get(key);
}

QCoro::Task<void> LocalStore::deleteLocal(QString key)
{
    LocalBox& box = co_await OpenAwaiter(*this);
    co_await box.deleteKey(key);
}

QCoro::Task<bool> LocalStore::containsLocal(QString key)
{
    LocalBox& box = co_await OpenAwaiter(*this);
    co_return box.containsKey(key);
}
