/*
 * Walks an ESC/POS byte stream once and turns it into a list of items. Each step reads one command
 * or text byte at m_pos, checks it and moves past it. Style commands only change the printer
 * state, which later characters copy into their spans. Text gathers in an open line until a line
 * feed stores it; feeds, cuts and pictures are refused while a line is open. The first fault ends
 * the walk and keeps the items read so far.
 */
#include "support/escpos_decoder.h"

#include <array>

namespace {

// Windows-1252 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHighRange{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

constexpr int kWindows1252 = 16;

// The defaults are also what ESC @ restores. That includes the code table, so after a reset bytes
// from 0x80 up are refused until ESC t selects Windows-1252 again.
struct PrinterState {
    TextAlign align = TextAlign::left;
    bool bold = false;
    bool underline = false;
    int width = 1;
    int height = 1;
    int codeTable = 0;
};

// Holds a reference to the bytes, so they must outlive it; decode() creates and runs it in one
// expression.
class Decoder {
public:
    explicit Decoder(const QByteArray& bytes) : m_bytes(bytes) {}

    DecodedDocument run()
    {
        // Only noted, not required: a document without the reset still decodes.
        m_document.startsWithReset = m_bytes.startsWith("\x1b@");
        while (m_pos < m_bytes.size() && m_document.error.isEmpty())
            step();
        // A line is stored by its line feed alone, so trailing text would otherwise vanish
        // unnoticed.
        if (m_document.error.isEmpty() && m_lineOpen)
            fail(QStringLiteral("text after the last line feed"));
        return m_document;
    }

private:
    // Leaves m_pos where it is, so a refused command is reported at its first byte. Setting the
    // error is what stops run().
    void fail(const QString& why)
    {
        m_document.error = QStringLiteral("byte %1: %2").arg(m_pos).arg(why);
    }

    bool has(int n) const { return m_pos + n <= m_bytes.size(); }
    // Goes through quint8 because char may be signed: 0xE9 must read as 233, not -23.
    int at(qsizetype i) const { return quint8(m_bytes[i]); }

    void step()
    {
        // A picture can continue only when the step just before was a raster command, so the mark
        // is cleared here and set again by raster().
        m_continuesPicture = m_lastWasRaster;
        m_lastWasRaster = false;
        const int b = at(m_pos);
        if (b == 0x0A) {
            endLine();
            ++m_pos;
        } else if (b == 0x1B) {
            escape();
        } else if (b == 0x1D) {
            groupSeparator();
        } else if (b == 0x10) {
            // DLE EOT n, the real-time status request: it asks, prints nothing.
            if (!has(3) || at(m_pos + 1) != 0x04 || at(m_pos + 2) < 1 || at(m_pos + 2) > 4)
                return fail(QStringLiteral("unknown DLE command"));
            m_pos += 3;
        } else if (b == 0x1C) {
            if (!has(2) || at(m_pos + 1) != '.')
                return fail(QStringLiteral("unknown FS command"));
            m_pos += 2;
        } else if (b < 0x20 || b == 0x7F) {
            // Tab and carriage return end up here too: the line feed is the only control byte text
            // may hold.
            fail(QStringLiteral("control byte 0x%1 in text").arg(b, 2, 16, QLatin1Char('0')));
        } else {
            character(b);
        }
    }

    void escape()
    {
        if (!has(2))
            return fail(QStringLiteral("ESC at the end"));
        const int command = at(m_pos + 1);
        // ESC @ has no argument, so it is handled before one is demanded. A line already open
        // keeps its alignment and spans.
        if (command == '@') {
            m_state = PrinterState{};
            m_pos += 2;
            return;
        }
        // A real argument is 0 to 255, so -1 can mark a missing byte.
        const int argument = has(3) ? at(m_pos + 2) : -1;
        if (argument < 0)
            return fail(QStringLiteral("ESC command without argument"));
        switch (command) {
        case 't':
            m_state.codeTable = argument;
            m_document.codeTables.append(argument);
            break;
        case 'a':
            if (argument > 2)
                return fail(QStringLiteral("justification %1").arg(argument));
            // The argument is cast directly, so TextAlign's values must follow ESC a: 0 left, 1
            // centre, 2 right.
            m_state.align = TextAlign(argument);
            break;
        // Bold looks at the lowest bit alone, so 2 turns it off, while any nonzero argument turns
        // underline on.
        case 'E': m_state.bold = argument & 1; break;
        case '-': m_state.underline = argument != 0; break;
        case 'd':
            if (m_lineOpen)
                return fail(QStringLiteral("paper feed inside a line"));
            m_document.items.append({.kind = DecodedItem::Kind::feed, .value = argument});
            break;
        case 'p':
            // Two timing bytes follow the pin, five bytes in all. They must be present, but their
            // values are ignored.
            if (!has(5) || (argument != '0' && argument != '1'))
                return fail(QStringLiteral("drawer pulse"));
            m_document.items.append({.kind = DecodedItem::Kind::pulse, .value = argument == '0' ? 2 : 5});
            m_pos += 5;
            return;
        default:
            return fail(QStringLiteral("unknown ESC %1").arg(QChar(command)));
        }
        m_pos += 3;
    }

    void groupSeparator()
    {
        if (!has(3))
            return fail(QStringLiteral("GS at the end"));
        const int command = at(m_pos + 1);
        const int argument = at(m_pos + 2);
        if (command == '!') {
            // The high four bits hold the width minus one and the low four the height minus one:
            // 0x21 is 3 wide and 2 high.
            m_state.width = (argument >> 4) + 1;
            m_state.height = (argument & 0x0F) + 1;
            m_pos += 3;
        } else if (command == 'V') {
            if (argument != '0' && argument != '1')
                return fail(QStringLiteral("cut mode"));
            if (m_lineOpen)
                return fail(QStringLiteral("cut inside a line"));
            m_document.items.append({.kind = DecodedItem::Kind::cut, .value = argument - '0'});
            m_pos += 3;
        } else if (command == 'v' && argument == '0') {
            raster();
        } else {
            fail(QStringLiteral("unknown GS %1").arg(QChar(command)));
        }
    }

    // Reads GS v 0, eight header bytes and then rows of packed dots. Nothing is stored until the
    // header, the data's length and the line state have been checked.
    void raster()
    {
        if (!has(8) || at(m_pos + 3) != 0)
            return fail(QStringLiteral("raster header"));
        // Both sizes come low byte first: 48 and 0 make 48 bytes, a row of 384 dots.
        const int bytesPerRow = at(m_pos + 4) | at(m_pos + 5) << 8;
        const int rows = at(m_pos + 6) | at(m_pos + 7) << 8;
        const qsizetype size = qsizetype(bytesPerRow) * rows;
        if (!has(8 + int(size)))
            return fail(QStringLiteral("raster data cut short"));
        if (m_lineOpen)
            return fail(QStringLiteral("picture inside a line"));
        const QByteArray bits = m_bytes.mid(m_pos + 8, size);
        // Bands of one picture follow each other.
        if (m_continuesPicture && m_document.items.last().value == bytesPerRow * 8) {
            // The width is the same, so rows and bits can simply be appended: two bands of 24 rows
            // become one picture of 48.
            m_document.items.last().rows += rows;
            m_document.items.last().bits += bits;
        } else {
            m_document.items.append({.kind = DecodedItem::Kind::image, .value = bytesPerRow * 8, .rows = rows, .bits = bits});
        }
        m_pos += 8 + size;
        m_lastWasRaster = true;
    }

    // Adds one byte to the line, opening it when needed. A new span starts only where the style
    // differs from the last span's, so a command that repeats the current style does not split the
    // text.
    void character(int b)
    {
        QChar c;
        if (b < 0x80) {
            c = QChar(b);
        } else {
            if (m_state.codeTable != kWindows1252)
                return fail(QStringLiteral("byte 0x%1 without the Windows-1252 code page").arg(b, 2, 16, QLatin1Char('0')));
            // From 0xA0 up the byte is its own Unicode value; below that the table decides. 0x80
            // takes entry 0, while 0x81 finds a 0 and is refused.
            c = b < 0xA0 ? QChar(kHighRange[b - 0x80]) : QChar(b);
            if (c.isNull())
                return fail(QStringLiteral("byte 0x%1 has no character").arg(b, 2, 16, QLatin1Char('0')));
        }
        if (!m_lineOpen) {
            // The first character fixes the line's alignment; a later ESC a counts from the next
            // line.
            m_line = DecodedItem{.kind = DecodedItem::Kind::line, .align = m_state.align};
            m_lineOpen = true;
        }
        if (m_line.spans.isEmpty() || !sameStyle(m_line.spans.last()))
            m_line.spans.append({QString(), m_state.bold, m_state.underline, m_state.width, m_state.height});
        m_line.spans.last().text += c;
        m_line.text += c;
        ++m_pos;
    }

    bool sameStyle(const DecodedSpan& span) const
    {
        return span.bold == m_state.bold && span.underline == m_state.underline && span.width == m_state.width
            && span.height == m_state.height;
    }

    void endLine()
    {
        // A line feed without text still makes a line, so blank lines are counted. The fresh item
        // also replaces the previous line left in m_line.
        if (!m_lineOpen)
            m_line = DecodedItem{.kind = DecodedItem::Kind::line, .align = m_state.align};
        m_document.items.append(m_line);
        m_lineOpen = false;
    }

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    PrinterState m_state;
    DecodedDocument m_document;
    // Keeps the last stored line until the next one replaces it; m_lineOpen tells whether it is in
    // use.
    DecodedItem m_line;
    bool m_lineOpen = false;
    bool m_lastWasRaster = false;
    bool m_continuesPicture = false;
};

// Skips spans made only of blanks, so padding in another size does not decide the line's size.
// Null means no visible text.
const DecodedSpan* firstVisible(const DecodedItem& item)
{
    for (const DecodedSpan& span : item.spans) {
        if (!span.text.trimmed().isEmpty())
            return &span;
    }
    return nullptr;
}

} // namespace

bool DecodedItem::isBold() const
{
    // Stays false when there is no visible text, so a blank line is not bold.
    bool any = false;
    for (const DecodedSpan& span : spans) {
        if (span.text.trimmed().isEmpty())
            continue;
        if (!span.bold)
            return false;
        any = true;
    }
    return any;
}

int DecodedItem::textWidth() const
{
    const DecodedSpan* span = firstVisible(*this);
    return span ? span->width : 1;
}

int DecodedItem::textHeight() const
{
    const DecodedSpan* span = firstVisible(*this);
    return span ? span->height : 1;
}

bool DecodedItem::isBlack(int x, int y) const
{
    const int bytesPerRow = value / 8;
    // Dots outside the picture read as white. Items of other kinds have 0 rows, so they end here
    // as well.
    if (x < 0 || y < 0 || x >= value || y >= rows)
        return false;
    // The leftmost dot is the highest bit: x = 10 reads the row's second byte with mask 0x20.
    return quint8(bits[qsizetype(y) * bytesPerRow + x / 8]) & (0x80 >> (x % 8));
}

DecodedDocument DecodedDocument::decode(const QByteArray& bytes)
{
    return Decoder(bytes).run();
}

QList<DecodedItem> DecodedDocument::lines() const
{
    QList<DecodedItem> out;
    for (const DecodedItem& item : items) {
        if (item.kind == DecodedItem::Kind::line)
            out.append(item);
    }
    return out;
}

QStringList DecodedDocument::lineWords() const
{
    QStringList out;
    for (const DecodedItem& item : lines())
        out.append(item.words());
    return out;
}

// The pointer leads into this document's items, so it is valid only while they live unchanged.
const DecodedItem* DecodedDocument::lineStartingWith(const QString& prefix) const
{
    for (const DecodedItem& item : items) {
        if (item.kind == DecodedItem::Kind::line && item.words().startsWith(prefix))
            return &item;
    }
    return nullptr;
}

int DecodedDocument::count(DecodedItem::Kind kind) const
{
    int n = 0;
    for (const DecodedItem& item : items)
        n += item.kind == kind ? 1 : 0;
    return n;
}
