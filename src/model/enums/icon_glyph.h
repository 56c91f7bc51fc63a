#pragma once

// A glyph of the application's one icon font (Material Icons), named by
// code point.
enum class IconFont { materialIcons };

struct IconGlyph {
    IconFont font;
    char32_t codePoint;

    bool operator==(const IconGlyph&) const = default;
};
