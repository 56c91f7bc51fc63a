#include "features/tickets/open_tickets_module.h"

#include "core/registry/service_registry.h"

void registerOpenTicketsModule(ServiceRegistry& registry)
{
    (void)registry;
}
