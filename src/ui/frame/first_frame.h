#pragma once

class QWidget;

// Holds back the window's first frame until the session check has ended,
// so that the first screen drawn is already the right one.
void holdFirstFrame(QWidget* window);

// Lets the held window draw. Only the first call after a hold has an effect.
void releaseFirstFrame();

bool isFirstFrameHeld();
