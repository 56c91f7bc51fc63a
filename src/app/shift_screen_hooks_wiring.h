#pragma once

#include "features/cash_desk/shift/presentation/shift_screen_hooks.h"

class AppScope;
class ServiceRegistry;

// What the shift screens read from, and ask of, the application-wide
// session, configuration and printing controllers, and how many sales wait
// unclosed.
ShiftScreenHooks shiftScreenHooks(AppScope& scope, ServiceRegistry& registry);
