#pragma once

class QString;
class ServiceRegistry;

// Every feature module, in start-up order. Builds nothing.
void registerFeatureModules(ServiceRegistry& registry);

// Fills the registry: the feature modules, then the core singletons.
// Builds nothing.
void registerDependencies(ServiceRegistry& registry, const QString& storeFolder);
