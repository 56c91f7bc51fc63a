#pragma once

#include "model/enums/screen_enums.h"
#include "model/printing/printer.h"

#include <QString>

// What every print job carries: the printer the document is for, its kind,
// and the employee and terminal named on it.
struct PrintDataCommon {
    Printer printer;
    PrintDataType printType = PrintDataType::order;
    QString employeeName;
    QString tpvName;

    bool operator==(const PrintDataCommon&) const = default;
};
