#pragma once

#include "platform/escpos/paper_geometry.h"
#include "platform/escpos/row_column.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A piece of a printed line with the style it prints in.
struct RowSegment {
    QByteArray text; // encoded
    TextStyle style;

    bool operator==(const RowSegment&) const = default;
};

using RowLine = QList<RowSegment>;

// Lays columns out on the paper's character grid. A column of w twelfths
// spans the characters from charsPerLine * (widths before it) / 12 to
// charsPerLine * (widths up to it) / 12, so the spans fill the line exactly;
// every column but the last keeps its last character blank to stay apart
// from the next. A text longer than its column continues on the following
// lines within the same column.
class RowComposer {
public:
    explicit RowComposer(PaperGeometry paper) : m_paper(paper) {}

    // The printed lines of the row; none when the widths are not positive
    // or do not add up to 12.
    std::optional<QList<RowLine>> compose(const QList<RowColumn>& columns) const;

    // The characters a column spans, given the twelfths before it and its own.
    int spanOf(int widthsBefore, int width) const;

private:
    PaperGeometry m_paper;
};
