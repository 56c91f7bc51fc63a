#include "features/cash_desk/receipts_module.h"

#include "core/registry/service_registry.h"

void registerReceiptsModule(ServiceRegistry& registry)
{
    (void)registry;
}
