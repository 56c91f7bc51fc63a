#include "features/session/auth_module.h"

#include "core/registry/service_registry.h"

void registerAuthModule(ServiceRegistry& registry)
{
    (void)registry;
}
