/*
 * Keeps label, paper code and width in millimetres in one switch, from which label(), paperCode()
 * and widthMm() each take a single field.
 */
#pragma once

#include "model/enums/enum_info.h"
#include <QString>

// Declared order is not the order of widths: 72 mm comes last.
enum class PrinterPaperSize { mm58, mm80, mm72 };

template <>
struct EnumInfo<PrinterPaperSize> {
    static constexpr std::string_view typeName = "PrinterPaperSize";
    static constexpr std::array<std::string_view, 3> names{"mm58", "mm80", "mm72"};
};

struct PaperSizeInfo {
    const char* label;
    int paperCode;
    int widthMm;
};

// The code is neither the width nor the enumerator's position: mm72 has position 2, code 3 and
// width 72.
inline PaperSizeInfo paperSizeInfo(PrinterPaperSize value)
{
    switch (value) {
    case PrinterPaperSize::mm58: return {"58mm", 1, 58};
    case PrinterPaperSize::mm80: return {"80mm", 2, 80};
    case PrinterPaperSize::mm72: return {"72mm", 3, 72};
    }
    return {"", 0, 0};
}

inline QString label(PrinterPaperSize value)
{
    // Latin-1 is enough because the labels are plain ASCII.
    return QString::fromLatin1(paperSizeInfo(value).label);
}

inline int paperCode(PrinterPaperSize value)
{
    return paperSizeInfo(value).paperCode;
}

inline int widthMm(PrinterPaperSize value)
{
    return paperSizeInfo(value).widthMm;
}
