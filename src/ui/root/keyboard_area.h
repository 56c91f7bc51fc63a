#pragma once

#include <QRect>

#include <functional>

class QObject;

namespace KeyboardArea {

// Where the on-screen keyboard stands, in global coordinates; empty while it
// is hidden. Its panel is a window of its own along the screen's bottom, and
// the input method reports the panel's rectangle on the screen, whatever
// field has the focus.
QRect onScreen();

// Where a keyboard stands on a platform that has none (tests): onScreen()
// reports `area` until it is set back to an empty rectangle. Whoever
// follows the keyboard hears of it through the next change of focus.
void standIn(const QRect& area);

// Runs `drop` now, or, while a press is under way, once it is released: a
// tap on a lifted button hides the keyboard as it presses, and the button
// must still be under the finger when it lifts, or the tap is lost. Nothing
// runs once `context` is gone.
void afterPress(QObject* context, std::function<void()> drop);

} // namespace KeyboardArea
