#pragma once

#include "model/enums/enum_info.h"
#include "model/enums/icon_glyph.h"
#include <QString>

// The actions of the order menu.
enum class PopUpMenuOption { synchronize, clear, cancelTicket, printBill, reprintOrder, assignToTicket, editTicket, addCustomer, moveTicket, splitTicket, openCashDrawer };

template <>
struct EnumInfo<PopUpMenuOption> {
    static constexpr std::string_view typeName = "PopUpMenuOption";
    static constexpr std::array<std::string_view, 11> names{"synchronize", "clear", "cancelTicket", "printBill", "reprintOrder", "assignToTicket", "editTicket", "addCustomer", "moveTicket", "splitTicket", "openCashDrawer"};
};

struct MenuOptionInfo {
    const char* label;
    IconGlyph icon;
};

inline MenuOptionInfo menuOptionInfo(PopUpMenuOption value)
{
    using F = IconFont;
    switch (value) {
    case PopUpMenuOption::synchronize: return {"Sincronizar", {F::fontAwesomeSolid, U'\uF021'}};
    case PopUpMenuOption::clear: return {"Despejar el ticket", {F::fontAwesomeSolid, U'\uF12D'}};
    case PopUpMenuOption::cancelTicket: return {"Anular ticket", {F::fontAwesomeRegular, U'\uF2ED'}};
    case PopUpMenuOption::printBill: return {"Imprimir cuenta", {F::fontAwesomeSolid, U'\uF02F'}};
    case PopUpMenuOption::reprintOrder: return {"Reimprimir pedido", {F::appIcons, U'\uE801'}};
    case PopUpMenuOption::assignToTicket: return {"Asignar ticket", {F::appIcons, U'\uE800'}};
    case PopUpMenuOption::editTicket: return {"Editar ticket", {F::fontAwesomeSolid, U'\uF304'}};
    case PopUpMenuOption::addCustomer: return {"Añadir cliente", {F::fontAwesomeSolid, U'\uF234'}};
    case PopUpMenuOption::moveTicket: return {"Mover ticket", {F::fontAwesomeSolid, U'\uF362'}};
    case PopUpMenuOption::splitTicket: return {"Dividir ticket", {F::fontAwesomeRegular, U'\uF24D'}};
    case PopUpMenuOption::openCashDrawer: return {"Abrir cajón de efectivo", {F::fontAwesomeSolid, U'\uF3C1'}};
    }
    return {"", {F::appIcons, 0}};
}

inline QString label(PopUpMenuOption value)
{
    return QString::fromUtf8(menuOptionInfo(value).label);
}

inline IconGlyph icon(PopUpMenuOption value)
{
    return menuOptionInfo(value).icon;
}
