/*
 * Collects a whole document as bytes in one buffer. Text and rows pass through the same steps:
 * start the line, set alignment and font, add the encoded text, end the line. m_current mirrors
 * the printer's style across lines, so style commands must go through setAlign and setFont.
 */
#include "platform/escpos/escpos_document.h"

#include "platform/escpos/cp1252_encoder.h"
#include "platform/escpos/escpos_commands.h"
#include "platform/escpos/raster_image.h"
#include "platform/escpos/text_wrap.h"

#include <algorithm>

EscPosDocument::EscPosDocument(PaperGeometry paper) : m_paper(paper), m_rows(paper)
{
    // The reset comes first because m_current starts out as the default style and later changes
    // are measured against it.
    m_bytes += EscPosCommands::initialize();
}

void EscPosDocument::selectCodeTable()
{
    m_codeTableSelected = true;
    m_bytes += EscPosCommands::selectCodeTable(Cp1252Encoder::codeTable);
}

void EscPosDocument::startLine()
{
    if (m_codeTableSelected)
        m_bytes += EscPosCommands::selectCodeTable(Cp1252Encoder::codeTable);
}

void EscPosDocument::setAlign(TextAlign align)
{
    // Printers honour this command only at the start of a line, so it must precede the line's
    // text.
    if (align != m_current.align)
        m_bytes += EscPosCommands::justification(align);
    m_current.align = align;
}

void EscPosDocument::setFont(const TextStyle& style)
{
    if (style.bold != m_current.bold)
        m_bytes += EscPosCommands::emphasis(style.bold);
    if (style.underline != m_current.underline)
        m_bytes += EscPosCommands::underline(style.underline);
    // Clamped before comparing, so m_current holds the size really sent: a width of 12 is recorded
    // as 8 and not sent again.
    const int width = std::clamp(style.width, 1, 8);
    const int height = std::clamp(style.height, 1, 8);
    if (width != m_current.width || height != m_current.height)
        m_bytes += EscPosCommands::characterSize(width, height);
    m_current.bold = style.bold;
    m_current.underline = style.underline;
    m_current.width = width;
    m_current.height = height;
}

void EscPosDocument::endLine()
{
    m_bytes += EscPosCommands::lineFeed();
}

void EscPosDocument::text(const QString& text, TextStyle style)
{
    // 48 characters at double width leave 24 per line. At least 1 is kept so that wide text on
    // narrow paper still has room to wrap.
    const int perLine = std::max(1, m_paper.charsPerLine / std::clamp(style.width, 1, 8));
    // Encoding comes before wrapping because it can change the length: the single character "ﬁ"
    // becomes the two bytes "fi".
    for (const QByteArray& line : wrapText(Cp1252Encoder::encode(text), perLine)) {
        startLine();
        setAlign(style.align);
        setFont(style);
        // In double-byte mode the printer would take accented letters as halves of two-byte
        // characters.
        m_bytes += EscPosCommands::cancelDoubleByte();
        m_bytes += line;
        endLine();
    }
}

void EscPosDocument::blankLines(int count)
{
    for (int i = 0; i < count; ++i)
        endLine();
}

void EscPosDocument::feed(int lines)
{
    m_bytes += EscPosCommands::feedLines(lines);
}

void EscPosDocument::rule()
{
    // Fits on one line because the default style is used.
    text(QString(m_paper.charsPerLine, u'-'));
}

bool EscPosDocument::row(const QList<RowColumn>& columns)
{
    // Composed before anything is written, so a refused row leaves the document unchanged.
    const std::optional<QList<RowLine>> lines = m_rows.compose(columns);
    if (!lines)
        return false;
    for (const RowLine& line : *lines) {
        startLine();
        // The columns are placed by blanks from the left edge.
        setAlign(TextAlign::left);
        m_bytes += EscPosCommands::cancelDoubleByte();
        for (const RowSegment& segment : line) {
            // Only the font part of a segment's style applies here; its alignment is not sent.
            setFont(segment.style);
            m_bytes += segment.text;
        }
        endLine();
    }
    return true;
}

void EscPosDocument::cut(PaperCutMode mode)
{
    m_bytes += EscPosCommands::cut(mode);
}

void EscPosDocument::drawerPulse(CashDrawerPin pin)
{
    m_bytes += EscPosCommands::drawerPulse(pin);
}

void EscPosDocument::image(const QImage& picture)
{
    const RasterImage raster(picture, m_paper.dots);
    // An empty raster adds no bytes at all.
    if (!raster.isEmpty())
        m_bytes += raster.commands();
}
