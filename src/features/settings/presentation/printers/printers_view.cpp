/*
 * Joins a configuration controller of its own to a printers list, starts the first refresh and
 * closes the controller on destruction. The newConfiguration hook is called untested, so it must
 * be set.
 */
#include "features/settings/presentation/printers/printers_view.h"

#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/printers/printers_list.h"

#include <QVBoxLayout>

PrintersView::PrintersView(PrinterScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_configuration(hooks.newConfiguration())
{
    setObjectName(QStringLiteral("printersView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Read before the hooks are moved into the list, which leaves them unusable here.
    const qint64 terminalId = hooks.terminalId ? hooks.terminalId() : 0;
    layout->addWidget(new PrintersList(m_configuration.get(), std::move(hooks), this));
    // The list opens as the back office holds it.
    m_configuration->refreshPrinters(terminalId);
}

PrintersView::~PrintersView()
{
    m_configuration->close();
}
