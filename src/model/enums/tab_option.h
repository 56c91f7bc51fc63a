/*
 * Gives a tab's options their names, Spanish labels and icons, with label() and icon() as two
 * separate switches. A new option therefore needs a case in both, plus an enumerator and a name at
 * the same position. Without a default branch, compilers can warn when either switch misses one.
 */
#pragma once

#include "model/enums/enum_info.h"
#include "model/enums/icon_glyph.h"
#include <QString>

// The options of a quick-access page tab. "delete" is a keyword, hence the
// trailing underscore; its name is still "delete".
enum class TabOption { moveLeft, moveRight, edit, delete_ };

template <>
struct EnumInfo<TabOption> {
    static constexpr std::string_view typeName = "TabOption";
    static constexpr std::array<std::string_view, 4> names{"moveLeft", "moveRight", "edit", "delete"};
};

inline QString label(TabOption value)
{
    switch (value) {
    case TabOption::moveLeft: return QStringLiteral("Mover a la izquierda");
    case TabOption::moveRight: return QStringLiteral("Mover a la derecha");
    case TabOption::edit: return QStringLiteral("Editar");
    case TabOption::delete_: return QStringLiteral("Eliminar");
    }
    return {};
}

inline IconGlyph icon(TabOption value)
{
    switch (value) {
    case TabOption::moveLeft: return {IconFont::materialIcons, 0xE314};
    case TabOption::moveRight: return {IconFont::materialIcons, 0xE315};
    case TabOption::edit: return {IconFont::materialIcons, 0xE3C9};
    case TabOption::delete_: return {IconFont::materialIcons, 0xE872};
    }
    // A value outside the enumerators gets code point 0, just as label() gives it an empty string.
    return {IconFont::materialIcons, 0};
}
