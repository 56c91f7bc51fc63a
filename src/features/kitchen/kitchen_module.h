#pragma once

class ServiceRegistry;

// The kitchen screens: the application's one KitchenOrderSender and one
// UndeliveredKitchenMessages (core/kitchen), the devices' controller
// (a new one per request) and their data.
void registerKitchenModule(ServiceRegistry& registry);
