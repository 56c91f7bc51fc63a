#pragma once

#include <QRect>

// Where the on-screen keyboard stands, in global coordinates; empty while it
// is hidden. Its panel is a window of its own along the screen's bottom, and
// the input method reports the panel's rectangle on the screen, whatever
// field has the focus.
namespace KeyboardArea {
QRect onScreen();
}
