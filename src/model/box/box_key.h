#pragma once

#include <QString>

#include <variant>

// A key of the box: an unsigned 32-bit integer or a text. The variant's
// ordering is the key table's: integer keys first, ascending, then texts
// in code-unit order.
using BoxKey = std::variant<quint32, QString>;

#include <QHashFunctions>

struct BoxKeyHash {
    std::size_t operator()(const BoxKey& key) const noexcept
    {
        if (const auto* number = std::get_if<quint32>(&key))
            return qHash(*number, 0x9e3779b9u);
        return qHash(std::get<QString>(key), 0x9e3779b9u);
    }
};
