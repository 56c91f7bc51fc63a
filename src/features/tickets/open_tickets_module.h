/*
 * Declares the one call that registers the open-tickets services.
 */
#pragma once

class ServiceRegistry;

void registerOpenTicketsModule(ServiceRegistry& registry);
