/*
 * Lists the orderings of the tickets table and gives each a Spanish label for display, while
 * EnumInfo supplies its separate, untranslated name.
 */
#pragma once

#include "model/enums/enum_info.h"
#include <QString>

enum class TicketsTableOrder { name, employee, amount, time };

template <>
struct EnumInfo<TicketsTableOrder> {
    static constexpr std::string_view typeName = "TicketsTableOrder";
    static constexpr std::array<std::string_view, 4> names{"name", "employee", "amount", "time"};
};

inline QString label(TicketsTableOrder value)
{
    switch (value) {
    case TicketsTableOrder::name: return QStringLiteral("Nombre");
    case TicketsTableOrder::employee: return QStringLiteral("Empleado");
    case TicketsTableOrder::amount: return QStringLiteral("Cantidad");
    case TicketsTableOrder::time: return QStringLiteral("Tiempo");
    }
    /* Only a value cast from outside positions 0 to 3 ends here. */
    return {};
}
