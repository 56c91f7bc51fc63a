#pragma once

#include "core/router/session_status.h"

#include <QString>

#include <optional>

// Where a location leads under a session status: the location itself when
// it stays, another location, or nothing (no redirect) while verifying.
// Compares the location's path, without any query.
std::optional<QString> redirectByAuthStatus(SessionStatus status, const QString& location);
