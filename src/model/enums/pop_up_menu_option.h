/*
 * Describes the order menu: one switch maps an option to its Spanish label and icon, and label()
 * and icon() each pick one half of that result. A new option therefore needs a single new case
 * there, besides an enumerator and a name at the same position. Names and labels are separate, so
 * display wording can change without affecting enumByName.
 */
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

// The label points to a string literal, which lives for the whole program, so copies need no
// ownership.
struct MenuOptionInfo {
    const char* label;
    IconGlyph icon;
};

inline MenuOptionInfo menuOptionInfo(PopUpMenuOption value)
{
    using F = IconFont;
    switch (value) {
    case PopUpMenuOption::synchronize: return {"Sincronizar", {F::materialIcons, 0xE627}};
    case PopUpMenuOption::clear: return {"Despejar el ticket", {F::materialIcons, 0xF0FF}};
    case PopUpMenuOption::cancelTicket: return {"Anular ticket", {F::materialIcons, 0xE872}};
    case PopUpMenuOption::printBill: return {"Imprimir cuenta", {F::materialIcons, 0xE8AD}};
    case PopUpMenuOption::reprintOrder: return {"Reimprimir pedido", {F::materialIcons, 0xE042}};
    case PopUpMenuOption::assignToTicket: return {"Asignar ticket", {F::materialIcons, 0xE85E}};
    case PopUpMenuOption::editTicket: return {"Editar ticket", {F::materialIcons, 0xE3C9}};
    case PopUpMenuOption::addCustomer: return {"Añadir cliente", {F::materialIcons, 0xE7FE}};
    case PopUpMenuOption::moveTicket: return {"Mover ticket", {F::materialIcons, 0xE8D4}};
    case PopUpMenuOption::splitTicket: return {"Dividir ticket", {F::materialIcons, 0xE0B6}};
    case PopUpMenuOption::openCashDrawer: return {"Abrir cajón de efectivo", {F::materialIcons, 0xF17E}};
    }
    // Reached only by a value outside the enumerators, such as a cast from 11.
    return {"", {F::materialIcons, 0}};
}

inline QString label(PopUpMenuOption value)
{
    // Labels such as "Añadir cliente" hold non-ASCII letters; read as Latin-1, the ñ would become
    // two characters.
    return QString::fromUtf8(menuOptionInfo(value).label);
}

inline IconGlyph icon(PopUpMenuOption value)
{
    return menuOptionInfo(value).icon;
}
