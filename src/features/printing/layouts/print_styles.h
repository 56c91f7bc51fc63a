#pragma once

#include "platform/escpos/text_style.h"

// The text styles the documents share.
namespace PrintStyles {

inline constexpr TextStyle plain{};
inline constexpr TextStyle bold{.bold = true};
inline constexpr TextStyle centered{.align = TextAlign::center};
inline constexpr TextStyle boldCentered{.bold = true, .align = TextAlign::center};
inline constexpr TextStyle right{.align = TextAlign::right};
inline constexpr TextStyle boldRight{.bold = true, .align = TextAlign::right};

// A bold, centred heading in a larger size.
constexpr TextStyle heading(int height, int width)
{
    return {.bold = true, .align = TextAlign::center, .height = height, .width = width};
}

} // namespace PrintStyles
