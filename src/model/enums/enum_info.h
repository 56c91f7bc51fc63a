#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

// Every enumeration of the application specialises EnumInfo with its type
// name and the names of its values in declared order:
//   template <> struct EnumInfo<TicketStatus> {
//       static constexpr std::string_view typeName = "TicketStatus";
//       static constexpr std::array<std::string_view, 3> names{"OPEN", "CLOSED", "INPROGRESS"};
//   };
// The enumerators themselves are declared in the same order, starting at 0.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::typeName;
    EnumInfo<E>::names;
};

template <NamedEnum E>
constexpr int enumCount()
{
    return int(EnumInfo<E>::names.size());
}

template <NamedEnum E>
constexpr int enumPosition(E value)
{
    return int(value);
}

// The value's name alone ("OPEN"); what JSON and route arguments carry.
template <NamedEnum E>
QString enumName(E value)
{
    const std::string_view name = EnumInfo<E>::names.at(std::size_t(value));
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The printed form: type name, a point and the value's name ("TicketStatus.OPEN").
template <NamedEnum E>
QString enumText(E value)
{
    const std::string_view type = EnumInfo<E>::typeName;
    return QString::fromUtf8(type.data(), qsizetype(type.size())) + u'.' + enumName(value);
}

template <NamedEnum E>
QList<E> enumValues()
{
    QList<E> values;
    for (int i = 0; i < enumCount<E>(); ++i)
        values.append(E(i));
    return values;
}

// The value of that exact name (letter case included); none when no value
// has it. There is deliberately no fallback value.
template <NamedEnum E>
std::optional<E> enumByName(const QString& name)
{
    for (int i = 0; i < enumCount<E>(); ++i) {
        if (enumName(E(i)) == name)
            return E(i);
    }
    return std::nullopt;
}

// The value at a position; none when the position is out of range.
template <NamedEnum E>
std::optional<E> enumAt(int position)
{
    if (position < 0 || position >= enumCount<E>())
        return std::nullopt;
    return E(position);
}
