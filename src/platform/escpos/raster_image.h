#pragma once

#include <QByteArray>
#include <QImage>

// A picture as printer raster: one bit per dot, black where the picture is
// darker than middle grey over white paper. The picture keeps its aspect
// ratio; one wider than the paper is scaled down to the paper's width, never
// up. It is centred on the full printable width, so it needs no alignment
// command.
class RasterImage {
public:
    RasterImage(const QImage& picture, int paperDots);

    int width() const { return m_width; } // dots, the paper's width
    int height() const { return m_height; } // rows
    bool isEmpty() const { return m_height == 0; }
    bool isBlack(int x, int y) const;

    // GS v 0 bands of at most bandRows rows, so that printers with a small
    // input buffer take them.
    QByteArray commands() const;

    // The size of the picture on paper: at most paperDots wide.
    static QSize fittedSize(QSize picture, int paperDots);

    static constexpr int bandRows = 128;

private:
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerRow = 0;
    QByteArray m_bits;
};
