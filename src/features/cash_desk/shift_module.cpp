#include "features/cash_desk/shift_module.h"

#include "core/registry/service_registry.h"

void registerShiftModule(ServiceRegistry& registry)
{
    (void)registry;
}
