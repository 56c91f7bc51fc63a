#include "features/cash_desk/payment_module.h"

#include "core/registry/service_registry.h"

void registerPaymentModule(ServiceRegistry& registry)
{
    (void)registry;
}
