/*
 * Declares the one call that registers the shift feature's services.
 */
#pragma once

class ServiceRegistry;

void registerShiftModule(ServiceRegistry& registry);
