#pragma once

// A glyph of one of the icon fonts, named by code point.
enum class IconFont { fontAwesomeSolid, fontAwesomeRegular, appIcons, materialIcons };

struct IconGlyph {
    IconFont font;
    char32_t codePoint;

    bool operator==(const IconGlyph&) const = default;
};
