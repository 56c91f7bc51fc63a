#pragma once

// The printable width of a paper roll in dots, and how many characters of
// the normal font (12 dots wide) fit on one line.
struct PaperGeometry {
    int dots = 576;
    int charsPerLine = 48;

    static constexpr PaperGeometry mm58() { return {384, 32}; }
    static constexpr PaperGeometry mm80() { return {576, 48}; }
    static constexpr PaperGeometry mm72() { return {512, 42}; }

    bool operator==(const PaperGeometry&) const = default;
};
