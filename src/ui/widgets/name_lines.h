#pragma once

#include <QString>

class QFontMetrics;

// A name laid out in at most maxLines lines of the given width, broken only
// at blanks: a line that still does not fit (one long word, or the rest of
// the name on the last line) is cut with an ellipsis, never broken inside a
// word. The lines are joined with line feeds.
QString nameLines(const QString& name, const QFontMetrics& metrics, int width, int maxLines);
