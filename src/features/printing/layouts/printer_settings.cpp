/*
 * Translates a printer's stored settings into the types the ESC/POS layer takes. Each function has
 * a fallback, so a layout gets a usable value whatever the record holds.
 */
#include "features/printing/layouts/printer_settings.h"

namespace PrinterSettings {

PaperGeometry paperOf(PrinterPaperSize size)
{
    switch (size) {
    case PrinterPaperSize::mm58: return PaperGeometry::mm58();
    case PrinterPaperSize::mm80: return PaperGeometry::mm80();
    case PrinterPaperSize::mm72: return PaperGeometry::mm72();
    }
    // Reached when the value matches no enumerator, as a number cast to the enum can; 80 mm is
    // then assumed.
    return PaperGeometry::mm80();
}

PaperCutMode cutModeOf(const Printer& printer)
{
    return printer.paperCutMode == QLatin1String("partial") ? PaperCutMode::partial : PaperCutMode::full;
}

CashDrawerPin drawerPinOf(const Printer& printer)
{
    return printer.drawerAction == QLatin1String("pin5") ? CashDrawerPin::pin5 : CashDrawerPin::pin2;
}

} // namespace PrinterSettings
