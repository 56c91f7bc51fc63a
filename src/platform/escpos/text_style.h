#pragma once

enum class TextAlign { left, center, right };

// How a run of text prints. Sizes are the printer's multipliers, 1 to 8.
struct TextStyle {
    bool bold = false;
    bool underline = false;
    TextAlign align = TextAlign::left;
    int height = 1;
    int width = 1;

    bool operator==(const TextStyle&) const = default;
};
