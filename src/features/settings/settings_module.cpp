#include "features/settings/settings_module.h"

#include "core/registry/service_registry.h"

void registerSettingsModule(ServiceRegistry& registry)
{
    (void)registry;
}
