/*
 * Feature modules register first, then the simulator's services, an optional sign-in, and last the
 * lazy local store in the temporary folder.
 */
#include "support/app_registry_fixture.h"

#include "app/register_dependencies.h"
#include "core/local_store/local_store.h"

AppRegistryFixture::AppRegistryFixture(Session session)
{
    registerFeatureModules(registry);
    sim.registerInto(registry);
    if (session == Session::signedIn)
        sim.signIn();
    registry.registerLazySingleton<LocalStore>(
        [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
}
