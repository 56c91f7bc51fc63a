#pragma once

#include "model/staff/app_prefs.h"
#include "model/staff/employee.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AppRouter;
class ServiceRegistry;

// What the routes of the download, PIN and support screens need from the
// application-wide controllers.
struct PinAndSyncRouteHooks {
    // The chosen restaurant and terminal of the session.
    std::function<AppPrefs()> prefs;
    // Makes the employee signed in by PIN the current one.
    std::function<void(const Employee&)> setCurrentEmployee;
    // Ends the session, for the way back to the sign-in from a failed
    // download; gives why not when it could not be ended.
    std::function<QCoro::Task<std::optional<QString>>()> signOut;
};

// Attaches "/get-data", "/pincode" and "/support" to the router.
void addPinAndSyncRoutes(AppRouter& router, ServiceRegistry& registry, PinAndSyncRouteHooks hooks);
