/*
 * Pairs each kind of cash movement with a registered name and a Spanish label, so generic helpers
 * such as enumByName work on it and display text stays apart from the name.
 */
#pragma once

#include "model/enums/enum_info.h"
#include <QString>

enum class CashFlowType { none, deposit, outflow };

template <>
struct EnumInfo<CashFlowType> {
    static constexpr std::string_view typeName = "CashFlowType";
    static constexpr std::array<std::string_view, 3> names{"none", "deposit", "outflow"};
};

inline QString label(CashFlowType value)
{
    switch (value) {
    case CashFlowType::none: return QStringLiteral("Ninguno");
    case CashFlowType::deposit: return QStringLiteral("Depósito");
    case CashFlowType::outflow: return QStringLiteral("Pagos/Salidas");
    }
    return {};
}
