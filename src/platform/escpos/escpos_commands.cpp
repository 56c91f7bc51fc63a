/*
 * Builds the byte sequences of single printer commands. The functions keep no state and send
 * nothing; the caller joins the results in order.
 */
#include "platform/escpos/escpos_commands.h"

#include <algorithm>

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(qsizetype(values.size()));
    for (int value : values)
        out.append(char(value));
    return out;
}

int clampMultiplier(int value)
{
    return std::clamp(value, 1, 8);
}

} // namespace

namespace EscPosCommands {

QByteArray initialize()
{
    return bytes({ESC, '@'});
}

QByteArray selectCodeTable(int table)
{
    return bytes({ESC, 't', table});
}

QByteArray justification(TextAlign align)
{
    // The enum's numeric value is the command's argument, so renumbering TextAlign would change
    // the printed alignment.
    return bytes({ESC, 'a', int(align)});
}

QByteArray emphasis(bool on)
{
    return bytes({ESC, 'E', on ? 1 : 0});
}

QByteArray underline(bool on)
{
    return bytes({ESC, '-', on ? 1 : 0});
}

QByteArray characterSize(int width, int height)
{
    // Width goes in the high four bits and height in the low four, each less one: width 2 and
    // height 3 give 16 + 2 = 18.
    return bytes({GS, '!', (clampMultiplier(width) - 1) * 16 + (clampMultiplier(height) - 1)});
}

QByteArray cancelDoubleByte()
{
    return bytes({FS, '.'});
}

QByteArray lineFeed()
{
    return bytes({'\n'});
}

QByteArray feedLines(int lines)
{
    // The count must fit one byte, so 300 lines become 255.
    return bytes({ESC, 'd', std::clamp(lines, 0, 255)});
}

QByteArray cut(PaperCutMode mode)
{
    return QByteArray(5, '\n') + bytes({GS, 'V', mode == PaperCutMode::full ? '0' : '1'});
}

// The digits '3' and '0' are sent for their character codes, 51 and 48.
QByteArray drawerPulse(CashDrawerPin pin)
{
    // On for 51 x 2 ms, off for 48 x 2 ms.
    return bytes({ESC, 'p', pin == CashDrawerPin::pin2 ? '0' : '1', '3', '0'});
}

QByteArray rasterBand(int bytesPerRow, int rows, const QByteArray& bits)
{
    // Sizes go low byte first: 300 rows become 44, 1. The bits must hold exactly bytesPerRow times
    // rows bytes, or the printer misreads what follows.
    return bytes({GS, 'v', '0', 0, bytesPerRow & 0xFF, bytesPerRow >> 8, rows & 0xFF, rows >> 8}) + bits;
}

} // namespace EscPosCommands
