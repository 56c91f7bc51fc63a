#pragma once

#include "model/printing/printer.h"

#include <QByteArray>
#include <QList>

// The bare pulse that opens the cash drawer without printing: pin 2, nothing
// else, whatever the printers' own drawer settings say.
QByteArray buildOpenDrawerCommand(const QList<Printer>& printers);
