#pragma once

#include <QtGlobal>

#include <functional>

class AppRouter;
class ServiceRegistry;

// Attaches "/split-ticket", whose argument is {"ticket": the Ticket,
// "products": its order lines}; it closes with true once the split was
// saved. restaurantId reads the session's restaurant.
void addSplitTicketRoutes(AppRouter& router, ServiceRegistry& registry, std::function<qint64()> restaurantId);
