#include "features/customers/customers_module.h"

#include "core/registry/service_registry.h"

void registerCustomersModule(ServiceRegistry& registry)
{
    (void)registry;
}
