/*
 * Takes the pulse straight from the command layer, with no document around it.
 */
#include "features/printing/layouts/drawer_command.h"

#include "platform/escpos/escpos_commands.h"

QByteArray buildOpenDrawerCommand(const QList<Printer>& /*printers*/)
{
    return EscPosCommands::drawerPulse(CashDrawerPin::pin2);
}
