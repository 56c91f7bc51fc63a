/*
 * Declares the registration of the receipts feature's objects in a ServiceRegistry.
 */
#pragma once

class ServiceRegistry;

void registerReceiptsModule(ServiceRegistry& registry);
