/*
 * Reads the toast's text and finds order menu actions by object name, refreshing the menu's
 * entries before it searches them.
 */
#include "support/screen_lookup.h"

#include "features/sales/presentation/screen/order_menu_button.h"
#include "ui/messages/toast_host.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

QString toastText(const ToastHost& toasts)
{
    const QLabel* shown = toasts.currentToast();
    return shown ? shown->text() : QString();
}

QAction* orderMenuEntry(OrderMenuButton& button, PopUpMenuOption option)
{
    button.refreshEntries();
    return button.menu()->findChild<QAction*>(QStringLiteral("orderMenu_") + enumName(option));
}
