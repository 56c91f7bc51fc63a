#pragma once

#include "model/enums/printer_paper_size.h"
#include "model/printing/printer.h"
#include "platform/escpos/paper_geometry.h"
#include "platform/escpos/printer_actions.h"

// What the documents read of a printer's settings.
namespace PrinterSettings {

PaperGeometry paperOf(PrinterPaperSize size);
// "partial" cuts partially; "full", and any text the printer form never
// stores, cut fully, so a document always ends cut off the roll.
PaperCutMode cutModeOf(const Printer& printer);
// "pin5" pulses pin 5; "pin2", and any other text, pin 2 (what a printer
// read without a drawer setting gets).
CashDrawerPin drawerPinOf(const Printer& printer);

} // namespace PrinterSettings
