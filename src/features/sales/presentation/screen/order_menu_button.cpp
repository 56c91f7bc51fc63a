/*
 * Offers the order's actions in a pop-up menu that is rebuilt whenever it is about to show, so it
 * needs no link to the order's state changes. The chosen option goes to runOrderMenuAction() with
 * this button as the widget it starts from.
 */
#include "features/sales/presentation/screen/order_menu_button.h"

#include "features/sales/presentation/screen/order_menu_action.h"
#include "ui/theme/icon_font.h"

#include <QAction>
#include <QMenu>

OrderMenuButton::OrderMenuButton(const SaleScreenContext& context, QWidget* parent)
    : QToolButton(parent), m_context(context), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("orderMenuButton"));
    setIconGlyph(this, AppIcon::moreVert, 24);
    setMinimumSize(48, 48);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(m_menu);
    m_menu->setObjectName(QStringLiteral("orderMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, &OrderMenuButton::refreshEntries);
}

void OrderMenuButton::refreshEntries()
{
    // Emptied before the order is tested, so without an order no old entries remain. Clearing also
    // deletes the menu's own actions, and their connections with them.
    m_menu->clear();
    if (!m_context.order)
        return;
    // The same inputs choose the entries and enable them, so the two cannot disagree.
    const OrderMenuInputs inputs = orderMenuInputs(m_context);
    for (const PopUpMenuOption option : orderMenuOptions(inputs)) {
        QAction* entry = m_menu->addAction(themedIcon(appIconOf(::icon(option)), QPalette::WindowText),
                                           label(option));
        entry->setObjectName(QStringLiteral("orderMenu_") + enumName(option));
        entry->setEnabled(isOrderMenuOptionEnabled(option, inputs));
        connect(entry, &QAction::triggered, this, [this, option] { runOrderMenuAction(this, m_context, option); });
    }
}
