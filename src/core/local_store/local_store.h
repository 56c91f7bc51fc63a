#pragma once

#include "model/box/box_value.h"
#include "model/box/local_box.h"
#include "model/catalog/article_list.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QString>

#include <coroutine>
#include <deque>
#include <exception>
#include <memory>

// The program's one gateway to its local key-value store, the box
// "AppLocalData" in the store folder. Building it starts opening the box;
// every operation waits for that one opening, and operations issued before
// it ends run in the order they were issued. A box file that cannot be read
// is kept aside and the store starts empty (keptAsideFile tells where), so
// the next sign-in and download fill it again. When the box cannot be
// opened at all (its folder or lock cannot be had, its file cannot be read
// from disk), every operation fails with that error (a BoxError); there is
// no retry.
class LocalStore {
public:
    static inline const QString kBoxName = QStringLiteral("AppLocalData");

    explicit LocalStore(QString folder, const BoxAdapters& adapters = BoxAdapters::shared());
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Completes once the value is on disk; a null value is stored as null.
    QCoro::Task<void> saveLocal(QString key, BoxValue value);
    // The same for a list of articles, written as it is encoded already and
    // built off the event loop when first loaded, as a large value that
    // opening left encoded is.
    QCoro::Task<void> saveLocal(QString key, ArticleList articles);
    // The value under the key; null when the key is absent. A large value
    // that opening left encoded is built first, off the event loop.
    QCoro::Task<BoxValue> loadLocal(QString key);
    // Completes once the key is gone; an absent key is no error.
    QCoro::Task<void> deleteLocal(QString key);
    // Whether the key is stored, with a null value too; nothing is built.
    QCoro::Task<bool> containsLocal(QString key);

    // Finishes when the opening of the box ends, opened or failed.
    QFuture<void> opened() const { return QFuture<void>(m_opening); }
    // Where the opening kept an unreadable box file; empty when it did not,
    // or has not ended yet.
    QString keptAsideFile() const;

private:
    // Resumes its coroutine once the box is open, in the order of waiting.
    class OpenAwaiter {
    public:
        explicit OpenAwaiter(LocalStore& store) : m_store(store) {}
        bool await_ready() const { return m_store.m_openingDone && m_store.m_waiting.empty(); }
        void await_suspend(std::coroutine_handle<> handle) { m_store.m_waiting.push_back(handle); }
        LocalBox& await_resume() const;

    private:
        LocalStore& m_store;
    };

    void openingEnded();

    QFuture<std::shared_ptr<LocalBox>> m_opening;
    QFutureWatcher<std::shared_ptr<LocalBox>> m_watcher;
    bool m_openingDone = false;
    std::shared_ptr<LocalBox> m_box;
    std::exception_ptr m_openingError;
    std::deque<std::coroutine_handle<>> m_waiting;
    // Expires when the store goes, so that resuming its waiters can tell.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
