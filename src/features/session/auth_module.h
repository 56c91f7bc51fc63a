/*
 * Declares the one call that registers the session feature's services.
 */
#pragma once

class ServiceRegistry;

void registerAuthModule(ServiceRegistry& registry);
