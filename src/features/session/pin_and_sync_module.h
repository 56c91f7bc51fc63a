/*
 * Declares the function that registers the PIN and sync services.
 */
#pragma once

class ServiceRegistry;

void registerPinAndSyncModule(ServiceRegistry& registry);
