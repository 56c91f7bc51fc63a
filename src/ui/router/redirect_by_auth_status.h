#pragma once

#include "model/enums/status_enums.h"

#include <QString>

#include <optional>

// Where a location leads under a session status: the location itself when
// it stays, another location, or nothing (no redirect) while verifying.
// Compares the location's path, without any query.
std::optional<QString> redirectByAuthStatus(AuthenticationStatus status, const QString& location);
