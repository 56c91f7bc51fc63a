#pragma once

#include "model/enums/pop_up_menu_option.h"

#include <QObject>
#include <QString>
#include <QWidget>

class OrderMenuButton;
class QAction;
class ToastHost;

// The first widget of type T named `name` below `root` that is shown: pages
// kept under the current one hold hidden widgets of the same names.
template <typename T = QWidget>
T* visibleChild(const QObject& root, const QString& name)
{
    for (T* widget : root.findChildren<T*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The text of the toast on show; empty when none is.
QString toastText(const ToastHost& toasts);

// The order menu's entry for `option`, its entries brought up to date as
// opening the menu does; null when there is none.
QAction* orderMenuEntry(OrderMenuButton& button, PopUpMenuOption option);
