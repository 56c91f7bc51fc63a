/*
 * Declares the one call that registers the payment services.
 */
#pragma once

class ServiceRegistry;

void registerPaymentModule(ServiceRegistry& registry);
