#include "features/session/pin_and_sync_module.h"

#include "core/registry/service_registry.h"

void registerPinAndSyncModule(ServiceRegistry& registry)
{
    (void)registry;
}
