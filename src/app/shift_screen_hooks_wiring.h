#pragma once

#include "features/cash_desk/shift/presentation/shift_screen_hooks.h"

class AppScope;

// What the shift screens read from, and ask of, the application-wide
// session, configuration and printing controllers.
ShiftScreenHooks shiftScreenHooks(AppScope& scope);
