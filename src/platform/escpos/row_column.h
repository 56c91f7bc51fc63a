#pragma once

#include "platform/escpos/text_style.h"

#include <QString>

// One column of a printed row: its width in twelfths of the paper, its text
// and how the text prints (the alignment places it inside the column).
struct RowColumn {
    int width = 12;
    QString text;
    TextStyle style;

    bool operator==(const RowColumn&) const = default;
};
