/*
 * Turns a picture into one-bit rows and then into raster commands. The constructor fits the
 * picture to the paper, compares each pixel with middle grey and packs the dots into one buffer,
 * row after row. The other methods read that buffer; a picture that fits to nothing leaves it
 * empty, with all dimensions at zero.
 */
#include "platform/escpos/raster_image.h"

#include "platform/escpos/escpos_commands.h"

#include <algorithm>

namespace {

// The grey of a pixel laid over white paper, 0 black to 255 white.
int greyOverWhite(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    return (qGray(pixel) * alpha + 255 * (255 - alpha)) / 255;
}

} // namespace

QSize RasterImage::fittedSize(QSize picture, int paperDots)
{
    if (picture.isEmpty() || paperDots < 1)
        return {};
    if (picture.width() <= paperDots)
        return picture;
    // Adding half the width rounds to the nearest row: 1000 x 301 on 576 dots gives (173376 + 500)
    // / 1000 = 173. A very flat picture still gets one row.
    const qint64 height = (qint64(picture.height()) * paperDots + picture.width() / 2) / picture.width();
    return {paperDots, int(std::max<qint64>(1, height))};
}

RasterImage::RasterImage(const QImage& picture, int paperDots)
{
    // Rows are whole bytes, so 580 dots become 576; fewer than 8 become 0 and leave the image
    // empty.
    const int usableDots = paperDots - paperDots % 8;
    const QSize size = fittedSize(picture.size(), usableDots);
    if (size.isEmpty())
        return;
    const QImage fitted = size == picture.size()
        ? picture.convertToFormat(QImage::Format_ARGB32)
        : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);

    m_width = usableDots;
    m_height = size.height();
    m_bytesPerRow = m_width / 8;
    m_bits = QByteArray(qsizetype(m_bytesPerRow) * m_height, '\0');
    const int left = (m_width - size.width()) / 2;
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(fitted.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (greyOverWhite(row[x]) < 128) {
                const int dot = left + x;
                // The leftmost dot is the highest bit: dot 10 sets 0x80 >> 2 = 0x20 in byte 1.
                m_bits[qsizetype(y) * m_bytesPerRow + dot / 8] |= char(0x80 >> (dot % 8));
            }
        }
    }
}

bool RasterImage::isBlack(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return m_bits[qsizetype(y) * m_bytesPerRow + x / 8] & char(0x80 >> (x % 8));
}

QByteArray RasterImage::commands() const
{
    QByteArray out;
    for (int top = 0; top < m_height; top += bandRows) {
        const int rows = std::min(bandRows, m_height - top);
        out += EscPosCommands::rasterBand(m_bytesPerRow, rows,
                                          m_bits.mid(qsizetype(top) * m_bytesPerRow, qsizetype(rows) * m_bytesPerRow));
    }
    return out;
}
