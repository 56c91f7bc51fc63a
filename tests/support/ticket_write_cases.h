#pragma once

#include "support/write_case.h"

#include <QStringList>

#include <optional>

// The writes on open tickets beyond saving one: split, combine, hand-over,
// cancel, and the sale charged at once whose ticket's creation answer is
// lost beside a look-alike open ticket.
namespace ticket_write_cases {

QStringList names();
std::optional<WriteCase> named(const QString& name);

} // namespace ticket_write_cases
