#pragma once

#include "core/result/exceptions.h"
#include "core/result/failure.h"
#include "core/result/result.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Writes whose answer was lost (a time-out, a connection closed, an answer
// cut short): the back office may have taken them. Such a write is never sent
// again blindly: the back office is read first to find out what it holds.
// A write whose connection was never made cannot have been taken: it ends
// as a plain connection failure.
// A write is known by its key; the same key is the same write sent again.
// The repository that sends the writes owns one, for the whole run.
class UnsureWrites {
public:
    template <typename T>
    struct Write {
        QString key;
        // Sends the write; ConnectionException when its answer was lost.
        std::function<QCoro::Task<T>()> send;
        // Reads the back office: the write's value when it holds the write,
        // none when it does not. Throws when it cannot tell.
        std::function<QCoro::Task<std::optional<T>>()> findOut;
    };

    // A write that adds an entry to a list of the back office. The ids the
    // list held before its first attempt tell the entry it made from those
    // already there; they are kept while its outcome is unknown, so that a
    // list read meanwhile, which may hold the entry, cannot hide it.
    template <typename T>
    struct Addition {
        QString key;
        std::function<QCoro::Task<T>()> send;
        // The ids of the list's entries before the write.
        std::function<QCoro::Task<QSet<qint64>>()> listBefore;
        // The write's entry: one the list holds beyond those given.
        std::function<QCoro::Task<std::optional<T>>(QSet<qint64> before)> findOut;
    };

    // A write that takes an entry out of a list of the back office. Once its
    // answer was lost, a later 404 for it means that it was taken: the entry
    // went, maybe by that very request.
    struct Removal {
        QString key;
        // Sends the delete; NotFoundException on a 404.
        std::function<QCoro::Task<void>()> send;
        // Whether the back office still lists the entry.
        std::function<QCoro::Task<bool>()> isListed;
    };

    bool isUnsure(const QString& key) const { return m_keys->contains(key); }

    // An addition whose outcome an earlier run could not find out, with the
    // ids its list held before its first attempt (kept by its owner): its
    // next attempt reads the list before it sends.
    void resumeAddition(const QString& key, QSet<qint64> listedBefore)
    {
        m_keys->insert(key);
        m_listedBefore->insert(key, std::move(listedBefore));
    }

    QCoro::Task<Unit> remove(Removal removal)
    {
        UnsureWrites self = *this;
        const QString key = removal.key;
        Write<Unit> write{
            key,
            [lost = self.m_lostRemovals, key, send = removal.send]() -> QCoro::Task<Unit> {
                try {
                    co_await send();
                } catch (const NotFoundException&) {
                    if (!lost->contains(key))
                        throw;
                } catch (const LostAnswerException&) {
                    lost->insert(key);
                    throw;
                }
                co_return Unit{};
            },
            [isListed = removal.isListed]() -> QCoro::Task<std::optional<Unit>> {
                if (co_await isListed())
                    co_return std::nullopt;
                co_return Unit{};
            }};
        co_await self.send(std::move(write));
        self.m_lostRemovals->remove(key);
        co_return Unit{};
    }

    template <typename T>
    QCoro::Task<T> add(Addition<T> addition)
    {
        // A copy: its shared sets outlive this object should it go first.
        UnsureWrites self = *this;
        if (!self.isUnsure(addition.key))
            self.m_listedBefore->insert(addition.key, co_await addition.listBefore());
        const QSet<qint64> before = self.m_listedBefore->value(addition.key);
        Write<T> write{addition.key, addition.send,
                       [findOut = addition.findOut, before] { return findOut(before); }};
        T value = co_await self.send(std::move(write));
        self.m_listedBefore->remove(addition.key);
        co_return value;
    }

    // Sends the write once: when its answer is lost, or it was lost before,
    // the back office is read. Taken, the value is the one found; not taken,
    // a lost answer ends as a connection failure (nothing happened, it may be
    // sent again); unknown, UnknownOutcomeException, and the write stays
    // unsure until a later attempt can tell.
    template <typename T>
    QCoro::Task<T> send(Write<T> write)
    {
        const std::shared_ptr<QSet<QString>> keys = m_keys;
        if (keys->contains(write.key)) {
            const std::optional<T> found = co_await findOut(keys, write);
            if (found)
                co_return *found;
        }
        try {
            co_return co_await write.send();
        } catch (const LostAnswerException&) {
        }
        keys->insert(write.key);
        const std::optional<T> found = co_await findOut(keys, write);
        if (found)
            co_return *found;
        throw ConnectionException(kConnectionErrorText);
    }

private:
    template <typename T>
    static QCoro::Task<std::optional<T>> findOut(std::shared_ptr<QSet<QString>> keys, const Write<T>& write)
    {
        std::optional<std::optional<T>> found;
        try {
            found = co_await write.findOut();
        } catch (const std::exception&) {
        }
        if (!found)
            throw UnknownOutcomeException();
        keys->remove(write.key);
        co_return *found;
    }

    // Shared with the steps in flight, which may outlive their owner.
    std::shared_ptr<QSet<QString>> m_keys = std::make_shared<QSet<QString>>();
    std::shared_ptr<QHash<QString, QSet<qint64>>> m_listedBefore = std::make_shared<QHash<QString, QSet<qint64>>>();
    // Removals whose answer was lost at least once, until one is known taken.
    std::shared_ptr<QSet<QString>> m_lostRemovals = std::make_shared<QSet<QString>>();
};
