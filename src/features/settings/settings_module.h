/*
 * Declares the call that registers the settings services.
 */
#pragma once

class ServiceRegistry;

void registerSettingsModule(ServiceRegistry& registry);
