#pragma once

// The entities the session works with.
#include "model/staff/app_prefs.h"
#include "model/staff/restaurant.h"
#include "model/staff/session_user.h"
#include "model/staff/tpv.h"
