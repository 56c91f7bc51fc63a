/*
 * Stacks the title bar over a printers view, which takes the remaining height. Adding the view to
 * the layout makes it a child of the page, which then deletes it.
 */
#include "features/settings/presentation/printers/printers_page.h"

#include "features/settings/presentation/printers/printers_view.h"
#include "features/settings/presentation/settings_screen/title_bar.h"

#include <QVBoxLayout>

PrintersPage::PrintersPage(PrintersView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("printersPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTitleBar(QStringLiteral("Impresoras"), this));
    layout->addWidget(m_view, 1);
}
