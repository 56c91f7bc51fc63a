#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

// The one place where the program's objects are wired together. Two kinds
// of entry: factories build a new object per request; lazily built
// singletons are built on their first request and shared afterwards.
// Registration builds nothing. Start-up owns the program's one registry
// and ends it before main returns, so that no singleton outlives the
// application object.
class ServiceRegistry {
public:
    template <typename T>
    using Builder = std::function<std::shared_ptr<T>(ServiceRegistry&)>;

    template <typename T>
    void registerFactory(Builder<T> builder)
    {
        add(typeid(T), Kind::Factory, erase(std::move(builder)));
    }

    template <typename T>
    void registerLazySingleton(Builder<T> builder)
    {
        add(typeid(T), Kind::Singleton, erase(std::move(builder)));
    }

    template <typename T>
    bool isRegistered() const { return m_entries.count(typeid(T)) > 0; }

    // For a singleton: whether its object exists yet.
    template <typename T>
    bool isBuilt() const
    {
        auto it = m_entries.find(typeid(T));
        return it != m_entries.end() && it->second.object != nullptr;
    }

    template <typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    // Drops every entry; for tests that fill a registry of their own.
    void reset() { m_entries.clear(); }

private:
    enum class Kind { Factory, Singleton };
    using ErasedBuilder = std::function<std::shared_ptr<void>(ServiceRegistry&)>;

    struct Entry {
        Kind kind;
        ErasedBuilder builder;
        std::shared_ptr<void> object;
    };

    template <typename T>
    static ErasedBuilder erase(Builder<T> builder)
    {
        return [b = std::move(builder)](ServiceRegistry& r) -> std::shared_ptr<void> { return b(r); };
    }

    void add(std::type_index type, Kind kind, ErasedBuilder builder);
    std::shared_ptr<void> resolve(std::type_index type);

    std::map<std::type_index, Entry> m_entries;
};
