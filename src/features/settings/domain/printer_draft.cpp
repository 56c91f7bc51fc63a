/*
 * Turns what the printer form holds into two shapes: the JSON body for the back office and the
 * Printer for the local store. body() reduces the printing groups to their ids, while printer()
 * takes them from storedGroups() with names and categories. Nothing here checks the draft, so a
 * blank name or an empty group list passes through as it is.
 */
#include "features/settings/domain/printer_draft.h"

#include <QJsonArray>

QJsonObject PrinterDraft::body() const
{
    QJsonArray groups;
    // Groups 7 and 3, chosen in that order, become [{"id":7},{"id":3}]; no groups give an empty
    // array.
    for (const PrintingGroup& group : printingGroups)
        groups.append(QJsonObject{{QStringLiteral("id"), group.id}});
    // Every connection type but network goes out as "Bluetooth", a spooler printer included.
    QJsonObject body{
        {QStringLiteral("name"), name},
        {QStringLiteral("tpvId"), tpvId},
        {QStringLiteral("categoryGroupId"), 1},
        {QStringLiteral("connectionType"),
         connectionType == PrinterInterface::network ? QStringLiteral("IP") : QStringLiteral("Bluetooth")},
        {QStringLiteral("connectionData"), connectionData.address},
        {QStringLiteral("paperWidth"), widthMm(paperSize)},
        {QStringLiteral("canPrintReceipts"), canPrintReceipts},
        {QStringLiteral("canPrintOrders"), canPrintOrders},
        {QStringLiteral("printReceiptsAutomatically"), printReceiptsAutomatically},
        {QStringLiteral("printCommand"), drawerPin},
        {QStringLiteral("cutCommand"), cutMode},
        {QStringLiteral("printingGroups"), groups},
        {QStringLiteral("canPrintGraphics"), canPrintGraphics},
    };
    // The queue's name travels only for a spooler printer.
    if (connectionType == PrinterInterface::usb)
        body.insert(QStringLiteral("bluetoothName"), connectionData.name);
    return body;
}

QList<PrintingGroup> PrinterDraft::storedGroups() const
{
    QList<PrintingGroup> stored;
    for (const PrintingGroup& group : printingGroups) {
        PrintingGroup ref{group.id, group.name, {}};
        for (const Category& category : group.categories)
            ref.categories.append(Category{category.id, category.name, QString()});
        stored.append(ref);
    }
    return stored;
}

Printer PrinterDraft::printer(qint64 id) const
{
    // The id comes from the caller because a draft holds none, and the draft's tpvId is not
    // carried over.
    Printer p;
    p.id = id;
    p.name = name;
    p.connectionType = connectionType;
    p.paperWidth = paperSize;
    p.paperCutMode = cutMode;
    p.drawerAction = drawerPin;
    p.connectionData = connectionData;
    p.canPrintReceipts = canPrintReceipts;
    p.canPrintOrders = canPrintOrders;
    p.canPrintReceiptsAutomatic = printReceiptsAutomatically;
    p.canPrintGraphics = canPrintGraphics;
    p.printingGroups = storedGroups();
    return p;
}
