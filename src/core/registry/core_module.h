#pragma once

class QString;
class ServiceRegistry;

// The application-wide core objects, each a lazily built singleton, in
// this order: HTTP client, secure credential store, API client, local store
// (whose box lies in storeFolder).
void registerCoreSingletons(ServiceRegistry& registry, const QString& storeFolder);
