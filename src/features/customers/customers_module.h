/*
 * Declares the one call that registers the customers feature's services.
 */
#pragma once

class ServiceRegistry;

void registerCustomersModule(ServiceRegistry& registry);
