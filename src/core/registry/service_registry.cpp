/*
 * Keeps one entry per type and answers requests from it, running builders that may call back into
 * the same registry.
 */
#include "core/registry/service_registry.h"

#include <stdexcept>

void ServiceRegistry::add(std::type_index type, Kind kind, ErasedBuilder builder)
{
    if (m_entries.count(type) > 0)
        throw std::logic_error(std::string("registered twice: ") + type.name());
    m_entries.emplace(type, Entry{kind, std::move(builder), nullptr});
}

std::shared_ptr<void> ServiceRegistry::resolve(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw std::logic_error(std::string("not registered: ") + type.name());
    if (it->second.kind == Kind::Factory)
        return it->second.builder(*this);
    if (!it->second.object) {
        // The builder may request further entries; the map's iterators stay valid.
        auto object = it->second.builder(*this);
        // Stored only once the builder has returned, so a builder that throws leaves the entry
        // unbuilt and the next request runs it again.
        it->second.object = std::move(object);
    }
    return it->second.object;
}
