#pragma once

#include "support/write_case.h"

#include <QStringList>

#include <optional>

// The writes that put the same values on an entry of the back office:
// safe to repeat, so a lost answer leaves them to be sent again.
namespace update_write_cases {

QStringList names();
std::optional<WriteCase> named(const QString& name);

} // namespace update_write_cases
