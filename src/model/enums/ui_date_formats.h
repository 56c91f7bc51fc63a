/*
 * Maps named date formats to pattern strings, so a format is chosen by purpose and its pattern is
 * written in one place.
 */
#pragma once

#include "model/enums/enum_info.h"
#include <QString>

enum class UiDateFormats { headerDateFormat, simpleDateFormat, hourFormat, dateTimeFormat };

template <>
struct EnumInfo<UiDateFormats> {
    static constexpr std::string_view typeName = "UiDateFormats";
    static constexpr std::array<std::string_view, 4> names{"headerDateFormat", "simpleDateFormat", "hourFormat", "dateTimeFormat"};
};

// The date pattern of a named format, in the notation the date helper reads.
inline QString pattern(UiDateFormats value)
{
    switch (value) {
    case UiDateFormats::headerDateFormat: return QStringLiteral("EEEE, dd MMMM yyyy");
    // Letter case matters: MM is the month, while mm in the hour pattern is minutes.
    case UiDateFormats::simpleDateFormat: return QStringLiteral("dd/MM/yyyy");
    case UiDateFormats::hourFormat: return QStringLiteral("hh:mm a");
    // This is the simple date and the hour pattern joined by a blank; a change to either must be
    // repeated here to keep them alike.
    case UiDateFormats::dateTimeFormat: return QStringLiteral("dd/MM/yyyy hh:mm a");
    }
    return {};
}
