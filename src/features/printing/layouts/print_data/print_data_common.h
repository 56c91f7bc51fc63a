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

    // The common fields, in the order every document's record starts with.
    template <class Self, class Visit>
    static void commonFields(Self& self, Visit&& visit)
    {
        visit("printer", self.printer);
        visit("printType", self.printType);
        visit("employeeName", self.employeeName);
        visit("tpvName", self.tpvName);
    }
};
