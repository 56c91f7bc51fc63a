#pragma once

#include "platform/escpos/printer_actions.h"
#include "platform/escpos/text_style.h"

#include <QByteArray>

// The bytes of the ESC/POS commands the documents use.
namespace EscPosCommands {

QByteArray initialize(); // ESC @
QByteArray selectCodeTable(int table); // ESC t n
QByteArray justification(TextAlign align); // ESC a n
QByteArray emphasis(bool on); // ESC E n
QByteArray underline(bool on); // ESC - n
QByteArray characterSize(int width, int height); // GS ! n, multipliers 1 to 8
QByteArray cancelDoubleByte(); // FS .
QByteArray lineFeed(); // LF
QByteArray feedLines(int lines); // ESC d n
// Five line feeds, so the last line clears the blade, then GS V.
QByteArray cut(PaperCutMode mode);
QByteArray drawerPulse(CashDrawerPin pin); // ESC p m t1 t2
// GS v 0: a band of a 1-bit raster image, rows of bytesPerRow bytes, the
// most significant bit leftmost, 1 printing black.
QByteArray rasterBand(int bytesPerRow, int rows, const QByteArray& bits);

} // namespace EscPosCommands
