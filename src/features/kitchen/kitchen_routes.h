#pragma once

#include "features/kitchen/presentation/devices/kitchen_screen_hooks.h"

class AppRouter;
class QWidget;
class ServiceRegistry;

// Attaches "/settings/kitchen_devices" to the router.
void addKitchenRoutes(AppRouter& router, ServiceRegistry& registry, KitchenScreenHooks hooks);

// The kitchen-screens view without a title, for a screen that shows it
// beside other content (the settings screen).
QWidget* buildKitchenDevicesView(ServiceRegistry& registry, const KitchenScreenHooks& hooks, QWidget* parent = nullptr);
