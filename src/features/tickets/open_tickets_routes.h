#pragma once

#include "features/tickets/presentation/open_tickets/open_tickets_hooks.h"

#include <functional>

class AppRouter;
class ServiceRegistry;

// Attaches "/tickets" (closes with the tapped Ticket), "/assign-ticket"
// (a list of ticket ids; closes with true) and "/combine-ticket"
// ({"ticketSelected": ids, "ticketsOpen": tickets}; closes with true).
void addOpenTicketsRoutes(AppRouter& router, ServiceRegistry& registry, std::function<OpenTicketsHooks()> hooks);
