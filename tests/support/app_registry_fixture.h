#pragma once

#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include "core/registry/service_registry.h"

// The registry as start-up fills it, over the simulator (demo seed) and a
// local store in a private folder; optionally already signed in.
class AppRegistryFixture {
public:
    enum class Session { signedOut, signedIn };

    explicit AppRegistryFixture(Session session = Session::signedOut);

    TempHome home;
    SimulatorFixture sim;
    ServiceRegistry registry;
};
