#pragma once

class QAbstractScrollArea;

namespace TouchScrolling {

// Makes `area` scroll by a finger's drag with the toolkit's kinetic
// scrolling, overshoot included, for touches and for a held mouse button
// (many touch screens send their touches as mouse events). A press reaches
// what is under it at once, so a tap is as quick as without it; a press
// that turns into a drag ends without a tap. The scroll bars become thin
// indicators of where the list stands.
void enable(QAbstractScrollArea* area);

// Whether `area` was given the above.
bool isEnabled(const QAbstractScrollArea* area);

} // namespace TouchScrolling
