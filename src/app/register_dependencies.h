#pragma once

class QString;
class ServiceRegistry;

// Fills the registry: the nine feature modules, then the core singletons.
// Builds nothing.
void registerDependencies(ServiceRegistry& registry, const QString& storeFolder);
