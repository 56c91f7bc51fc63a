#pragma once

#include "features/tickets/presentation/open_tickets/open_tickets_hooks.h"

class AppScope;
class ServiceRegistry;

// What the open-tickets screens read from, and hand to, the session, the
// configuration, the kitchen screens and the printers.
OpenTicketsHooks openTicketsHooks(AppScope& scope, ServiceRegistry& registry);
