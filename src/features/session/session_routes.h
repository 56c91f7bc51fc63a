#pragma once

class AppRouter;
class AuthController;
class ServiceRegistry;

// Attaches the screens of "/login" and "/app-prefs". Each screen gets a new
// controller from the registry; the terminal choice ends on the
// application-wide session controller.
void addSessionRoutes(AppRouter& router, ServiceRegistry& registry, AuthController* auth);
