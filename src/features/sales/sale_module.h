/*
 * Declares the call that enters the sale feature's services in a registry.
 */
#pragma once

class ServiceRegistry;

void registerSaleModule(ServiceRegistry& registry);
