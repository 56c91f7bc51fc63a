#pragma once

#include "core/local_store/local_store.h"
#include "model/records/stored_record.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

#include <exception>
#include <memory>

// A list of entities kept under one key of the local store as a list of
// records R, written whole after every change; changes made while a write
// runs go out together in the next one. The key is read first and nothing
// is written before that, so what an earlier run left is never lost: those
// entries come first. When the key cannot be read, nothing is written at
// all (the list then lives in memory only, as it does without a store).
// Entries have ids of this run.
template <class R>
class KeptList {
public:
    using Entity = typename R::Entity;
    struct Entry {
        quint64 id = 0;
        Entity entity;
    };

    KeptList(std::shared_ptr<LocalStore> store, QString key) : m_state(std::make_shared<State>())
    {
        m_state->store = std::move(store);
        m_state->key = std::move(key);
        m_state->loading.start();
        load(m_state);
    }
    KeptList(const KeptList&) = delete;
    KeptList& operator=(const KeptList&) = delete;

    const QList<Entry>& entries() const { return m_state->entries; }
    bool isLoaded() const { return m_state->loaded; }
    // Finishes once the key was read; earlier() then holds what it held.
    QFuture<void> loaded() const { return m_state->loading.future(); }
    // The entries an earlier run left, as they were read (with ids of this run).
    const QList<Entry>& earlier() const { return m_state->earlier; }

    quint64 add(Entity entity)
    {
        const quint64 id = m_state->nextId++;
        m_state->entries.append({id, std::move(entity)});
        changed(m_state);
        return id;
    }
    const Entity* find(quint64 id) const
    {
        for (const Entry& entry : m_state->entries) {
            if (entry.id == id)
                return &entry.entity;
        }
        return nullptr;
    }
    bool update(quint64 id, Entity entity)
    {
        for (Entry& entry : m_state->entries) {
            if (entry.id == id) {
                entry.entity = std::move(entity);
                changed(m_state);
                return true;
            }
        }
        return false;
    }
    bool remove(quint64 id)
    {
        for (qsizetype i = 0; i < m_state->entries.size(); ++i) {
            if (m_state->entries[i].id == id) {
                m_state->entries.removeAt(i);
                changed(m_state);
                return true;
            }
        }
        return false;
    }

    // Finishes once every change made so far is on disk (or its write has
    // failed), or at once when nothing is to be written.
    QFuture<void> flushed() const
    {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> future = promise->future();
        m_state->waiters.append({m_state->changes, std::move(promise)});
        settleWaiters(*m_state);
        return future;
    }

private:
    struct Waiter {
        quint64 change = 0;
        std::shared_ptr<QPromise<void>> promise;
    };
    struct State {
        std::shared_ptr<LocalStore> store;
        QString key;
        QList<Entry> entries;
        QList<Entry> earlier;
        quint64 nextId = 1;
        QPromise<void> loading;
        bool loaded = false;
        bool memoryOnly = false;
        bool writing = false;
        quint64 changes = 0; // changes made
        quint64 written = 0; // changes on disk (or given up)
        QList<Waiter> waiters;
    };

    static void settleWaiters(State& s)
    {
        const bool done = s.loaded && (s.memoryOnly || s.written >= s.changes);
        for (qsizetype i = 0; i < s.waiters.size();) {
            if (done || (s.loaded && s.waiters[i].change <= s.written)) {
                s.waiters[i].promise->finish();
                s.waiters.removeAt(i);
            } else {
                ++i;
            }
        }
    }

    static void changed(const std::shared_ptr<State>& s)
    {
        ++s->changes;
        if (s->loaded && !s->memoryOnly && !s->writing)
            write(s);
    }

    static QCoro::Task<void> load(std::shared_ptr<State> s)
    {
        QList<Entity> stored;
        if (!s->store)
            s->memoryOnly = true;
        else try {
            auto reading = s->store->loadLocal(s->key);
            const BoxValue value = co_await std::move(reading);
            if (!value.isNull()) {
                const std::optional<QList<Entity>> list = storedEntities<R>(value);
                if (list)
                    stored = *list;
                else
                    s->memoryOnly = true;
            }
        } catch (const std::exception& error) {
            qWarning().noquote() << "The kept list" << s->key << "could not be read:" << error.what();
            s->memoryOnly = true;
        }
        QList<Entry> earlier;
        for (Entity& entity : stored)
            earlier.append({s->nextId++, std::move(entity)});
        s->earlier = earlier;
        s->entries = earlier + s->entries;
        s->loaded = true;
        s->loading.finish();
        if (s->changes > 0 && !s->memoryOnly)
            write(s);
        settleWaiters(*s);
    }

    static QCoro::Task<void> write(std::shared_ptr<State> s)
    {
        s->writing = true;
        while (s->written < s->changes) {
            const quint64 target = s->changes;
            QList<Entity> snapshot;
            snapshot.reserve(s->entries.size());
            for (const Entry& entry : s->entries)
                snapshot.append(entry.entity);
            try {
                auto saving = s->store->saveLocal(s->key, storedList<R>(snapshot));
                co_await std::move(saving);
            } catch (const std::exception& error) {
                qWarning().noquote() << "The kept list" << s->key << "could not be written:" << error.what();
            }
            s->written = target;
            settleWaiters(*s);
        }
        s->writing = false;
    }

    std::shared_ptr<State> m_state;
};
