#pragma once

#include "model/printing/printer.h"

#include <QJsonObject>

// What the printer form saves: the printer as the operator set it up, and
// the terminal it belongs to.
struct PrinterDraft {
    QString name;
    PrinterInterface connectionType = PrinterInterface::network;
    PrinterConnectionData connectionData;
    PrinterPaperSize paperSize = PrinterPaperSize::mm80;
    QString cutMode;   // "full" or "partial"
    QString drawerPin; // "pin2" or "pin5"
    bool canPrintReceipts = false;
    bool canPrintOrders = false;
    bool printReceiptsAutomatically = false;
    bool canPrintGraphics = false;
    QList<PrintingGroup> printingGroups; // in the order they were chosen
    qint64 tpvId = 0;

    // The printer body the back office takes on create and update.
    QJsonObject body() const;
    // The groups as a stored printer keeps them: categories without colour.
    QList<PrintingGroup> storedGroups() const;
    // The stored printer after an update, built from the draft alone.
    Printer printer(qint64 id) const;

    bool operator==(const PrinterDraft&) const = default;
};
