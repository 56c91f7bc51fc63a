#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QToolButton>

class QMenu;

// The pop-up menu at the end of the order bar: the actions on the order
// and on its open ticket. Its entries are read anew each time it opens.
class OrderMenuButton : public QToolButton {
    Q_OBJECT
public:
    OrderMenuButton(const SaleScreenContext& context, QWidget* parent = nullptr);

    // Rebuilds the entries from the order, the employee and the printers as
    // they are now; each entry's objectName is "orderMenu_" + the option's name.
    void refreshEntries();

private:
    const SaleScreenContext& m_context;
    QMenu* m_menu;
};
