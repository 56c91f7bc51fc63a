#include "features/printing/layouts/drawer_command.h"

#include "features/printing/layouts/printer_settings.h"
#include "platform/escpos/escpos_commands.h"

QByteArray buildOpenDrawerCommand(const QList<Printer>& /*printers*/)
{
    return EscPosCommands::drawerPulse(CashDrawerPin::pin2);
}

QByteArray buildDrawerPulseFor(const Printer& printer)
{
    return EscPosCommands::drawerPulse(PrinterSettings::drawerPinOf(printer));
}
