#pragma once

#include "platform/escpos/paper_geometry.h"
#include "platform/escpos/printer_actions.h"
#include "platform/escpos/row_column.h"
#include "platform/escpos/row_composer.h"
#include "platform/escpos/text_style.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// One ESC/POS document being written for a paper width. It starts by
// resetting the printer and keeps track of the style the printer is in, so
// that a line sends only the style commands that change something.
class EscPosDocument {
public:
    explicit EscPosDocument(PaperGeometry paper);

    PaperGeometry paper() const { return m_paper; }

    // Selects Windows-1252; from then on every line repeats the selection,
    // so a printer that lost it mid-document prints the right characters.
    void selectCodeTable();
    // The text on lines of its own, broken at blanks where it is wider than
    // the paper allows at its width.
    void text(const QString& text, TextStyle style = {});
    void blankLines(int count);
    // Feeds the paper by the lines without printing (ESC d).
    void feed(int lines);
    // A line of dashes across the paper.
    void rule();
    // Columns side by side; refused (nothing written, false) unless their
    // widths are positive and add up to twelve.
    bool row(const QList<RowColumn>& columns);
    void cut(PaperCutMode mode);
    void drawerPulse(CashDrawerPin pin);
    // The picture centred, scaled down to the paper's width when wider.
    void image(const QImage& picture);

    const QByteArray& bytes() const { return m_bytes; }

private:
    void startLine();
    void setAlign(TextAlign align);
    void setFont(const TextStyle& style);
    void endLine();

    PaperGeometry m_paper;
    RowComposer m_rows;
    QByteArray m_bytes;
    TextStyle m_current;
    bool m_codeTableSelected = false;
};
