#pragma once

#include "features/cash_desk/shift/presentation/shift_screen_hooks.h"

#include <functional>

class AppRouter;
class ServiceRegistry;

// Attaches "/shift", "/cashFlow" and "/shiftClosed" (whose argument is the
// closed Shift to show).
void addShiftRoutes(AppRouter& router, ServiceRegistry& registry, std::function<ShiftScreenHooks()> hooks);
