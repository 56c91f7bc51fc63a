#pragma once

#include <QByteArray>
#include <QList>

// Breaks encoded text (one byte per printed character) into lines of at
// most `width` characters, at blanks where it can; a word longer than a line
// is cut into pieces. The first line keeps its leading blanks (indentation);
// the blank at each break is dropped. Empty text is one empty line.
QList<QByteArray> wrapText(const QByteArray& text, int width);
