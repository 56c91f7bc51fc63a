#pragma once

#include <QString>

#include <variant>

// A key of the box: an unsigned 32-bit integer or a text. The variant's
// ordering is the key table's: integer keys first, ascending, then texts
// in code-unit order.
using BoxKey = std::variant<quint32, QString>;
