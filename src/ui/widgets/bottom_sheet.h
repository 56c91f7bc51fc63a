#pragma once

#include <QSize>

class QDialog;
class QScrollArea;

// Opens a dialog as a modal bottom sheet of its parent's window: standing on
// the window's bottom edge, centred, as wide as a form needs (at most the
// window), as tall as its content asks and growing up to the window's whole
// height. No nested event loop.
class BottomSheet {
public:
    static constexpr int kMaxWidth = 640;

    static void open(QDialog* sheet);
    // Places the sheet again, for when its content or its window changed size.
    static void place(QDialog* sheet);
    // The sheet's size hint with its scrolling column as tall as its whole
    // content (a scroll area alone asks for a fixed, small height): the
    // sheet scrolls only when the window is lower than that.
    static QSize hintWithWholeColumn(QSize sheetHint, const QScrollArea* column);
};
