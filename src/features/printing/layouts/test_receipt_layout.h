#pragma once

#include "model/enums/printer_paper_size.h"
#include "platform/escpos/printer_actions.h"

#include <QByteArray>
#include <QDateTime>

// The receipt the printer form prints on a printer being set up, dated `now`.
QByteArray buildTestReceipt(PrinterPaperSize paperSize, PaperCutMode cutMode, const QDateTime& now);
