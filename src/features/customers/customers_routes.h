#pragma once

class AppRouter;
class ServiceRegistry;

// Attaches "/order-customer", which closes with the chosen Customer.
void addCustomersRoutes(AppRouter& router, ServiceRegistry& registry);
