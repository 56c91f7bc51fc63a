#pragma once

#include "features/settings/presentation/configuration_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AppRouter;
class ServiceRegistry;

// What the settings screens need from the application-wide controllers and
// from other features.
struct SettingsRouteHooks {
    // The application-wide configuration, which the settings screen shows.
    QPointer<ConfigurationController> configuration;
    // The chosen terminal's id.
    std::function<qint64()> terminalId;
    // The kitchen-screens view, shown beside the menu on a wide window.
    std::function<QWidget*(QWidget* parent)> kitchenDevicesView;
    // Opens the sign-out confirmation over the page.
    std::function<void(QWidget* page)> signOut;
};

// Attaches "/settings" and "/settings/printers" to the router.
void addSettingsRoutes(AppRouter& router, ServiceRegistry& registry, SettingsRouteHooks hooks);
