/*
 * Passes one registry through the registration function of each feature module and then through
 * the core registration, which alone receives the store folder. registerDependencies is the full
 * sequence; registerFeatureModules can also be called by itself when only the features are wanted.
 */
#include "app/register_dependencies.h"

#include "core/registry/core_module.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/payment_module.h"
#include "features/cash_desk/receipts_module.h"
#include "features/cash_desk/shift_module.h"
#include "features/customers/customers_module.h"
#include "features/printing/printing_module.h"
#include "features/kitchen/kitchen_module.h"
#include "features/sales/sale_module.h"
#include "features/session/auth_module.h"
#include "features/session/pin_and_sync_module.h"
#include "features/settings/settings_module.h"
#include "features/tickets/open_tickets_module.h"
#include "features/tickets/split_ticket_module.h"

void registerFeatureModules(ServiceRegistry& registry)
{
    // A new feature module needs its call in this list, since registerDependencies reaches the
    // features only through here.
    registerSettingsModule(registry);
    registerAuthModule(registry);
    registerSaleModule(registry);
    registerOpenTicketsModule(registry);
    registerSplitTicketModule(registry);
    registerCustomersModule(registry);
    registerPaymentModule(registry);
    registerReceiptsModule(registry);
    registerPinAndSyncModule(registry);
    registerShiftModule(registry);
    registerPrintingModule(registry);
    registerKitchenModule(registry);
}

void registerDependencies(ServiceRegistry& registry, const QString& storeFolder)
{
    registerFeatureModules(registry);
    registerCoreSingletons(registry, storeFolder);
}
