#pragma once

#include "core/registry/service_registry.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

// The application-wide controllers that the root view provides to every
// screen. Each is built through the registry on its first read, and its
// starter (if any) runs right then.
class AppScope : public QObject {
    Q_OBJECT
public:
    explicit AppScope(ServiceRegistry& registry, QObject* parent = nullptr)
        : QObject(parent), m_registry(registry)
    {
    }

    template <typename T>
    void provide(std::function<void(T&)> starter = {})
    {
        m_providers[typeid(T)] = Provider{
            [this] { return std::static_pointer_cast<void>(m_registry.get<T>()); },
            [starter](void* object) {
                if (starter)
                    starter(*static_cast<T*>(object));
            },
            nullptr};
    }

    // Reading Interface gives the shared instance of Impl, which offers it
    // to screens that must not know Impl.
    template <typename Interface, typename Impl>
    void alias()
    {
        static_assert(std::is_base_of_v<Interface, Impl>);
        m_providers[typeid(Interface)] = Provider{
            [this] { return std::static_pointer_cast<void>(std::static_pointer_cast<Interface>(read<Impl>())); },
            [](void*) {}, nullptr};
    }

    // The shared instance; built (and started) on the first read.
    template <typename T>
    std::shared_ptr<T> read()
    {
        Provider& provider = m_providers.at(typeid(T));
        if (!provider.object) {
            provider.object = provider.build();
            provider.start(provider.object.get());
        }
        return std::static_pointer_cast<T>(provider.object);
    }

    template <typename T>
    bool isCreated() const
    {
        auto it = m_providers.find(typeid(T));
        return it != m_providers.end() && it->second.object != nullptr;
    }

private:
    struct Provider {
        std::function<std::shared_ptr<void>()> build;
        std::function<void(void*)> start;
        std::shared_ptr<void> object;
    };

    ServiceRegistry& m_registry;
    std::map<std::type_index, Provider> m_providers;
};
