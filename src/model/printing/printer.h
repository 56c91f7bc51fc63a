#pragma once

#include "model/enums/printer_interface.h"
#include "model/enums/printer_paper_size.h"
#include "model/printing/printer_connection_data.h"
#include "model/printing/printing_group.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A receipt or kitchen printer of the terminal. The blank printer stands
// for no printer at all.
struct Printer {
    qint64 id = 0;
    QString name;
    PrinterInterface connectionType = PrinterInterface::network;
    PrinterPaperSize paperWidth = PrinterPaperSize::mm80;
    QString paperCutMode; // "full" or "partial"
    QString drawerAction; // "pin2" or "pin5"
    PrinterConnectionData connectionData;
    bool canPrintReceipts = false;
    bool canPrintOrders = false;
    bool canPrintReceiptsAutomatic = false;
    bool canPrintGraphics = false; // prints the restaurant's logo
    QList<PrintingGroup> printingGroups;

    static Printer blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // A copy with these printing groups (none given: no groups).
    Printer withPrintingGroups(const QList<PrintingGroup>& groups = {}) const;

    static Printer fromJson(const QJsonObject& json);
    // The printer inside a print job: labels for interface and paper size.
    QJsonObject toJson() const;
    // The server's key names, the paper size by its name.
    QJsonObject toModelJson() const;

    bool operator==(const Printer&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("connectionType", self.connectionType);
        visit("paperWidth", self.paperWidth);
        visit("paperCutMode", self.paperCutMode);
        visit("drawerAction", self.drawerAction);
        visit("connectionData", self.connectionData);
        visit("canPrintReceipts", self.canPrintReceipts);
        visit("canPrintOrders", self.canPrintOrders);
        visit("canPrintReceiptsAutomatic", self.canPrintReceiptsAutomatic);
        visit("canPrintGraphics", self.canPrintGraphics);
        visit("printingGroups", self.printingGroups);
    }
};
