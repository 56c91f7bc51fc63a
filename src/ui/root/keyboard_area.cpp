#include "ui/root/keyboard_area.h"

#include <QGuiApplication>
#include <QInputMethod>

QRect KeyboardArea::onScreen()
{
    const QInputMethod* input = QGuiApplication::inputMethod();
    if (!input->isVisible())
        return {};
    return input->keyboardRectangle().toAlignedRect();
}
