#include "ui/frame/first_frame.h"

#include <QPointer>
#include <QWidget>

namespace {
// The one process-wide slot: filled by the hold, emptied by the first release.
QPointer<QWidget>& heldWindow()
{
    static QPointer<QWidget> slot;
    return slot;
}
bool g_held = false;
} // namespace

void holdFirstFrame(QWidget* window)
{
    heldWindow() = window;
    g_held = true;
    if (window)
        window->setUpdatesEnabled(false);
}

void releaseFirstFrame()
{
    if (!g_held)
        return;
    g_held = false;
    if (QWidget* window = heldWindow()) {
        window->setUpdatesEnabled(true);
        window->update();
    }
    heldWindow() = nullptr;
}

bool isFirstFrameHeld()
{
    return g_held;
}
