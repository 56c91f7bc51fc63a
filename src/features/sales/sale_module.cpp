#include "features/sales/sale_module.h"

#include "core/registry/service_registry.h"

void registerSaleModule(ServiceRegistry& registry)
{
    (void)registry;
}
