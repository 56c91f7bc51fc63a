#pragma once

#include <memory>

class AppScope;
class PosApp;
class ServiceRegistry;

// Builds the root view as start-up places it: PosApp under the
// application-wide controllers, its router redirecting on the session
// controller, its colour scheme following the configuration, and every
// screen's route attached. Reading the session controller here creates it
// and starts the session check.
std::unique_ptr<PosApp> buildRootView(ServiceRegistry& registry);

// The application-wide controllers of a root view built above.
AppScope* appScopeOf(const PosApp& app);
