/*
 * Converts printers between JSON and the Printer struct. fromJson reads the server's keys, which
 * differ in places from the member names. Both encoders start from fieldsToJson and then adjust
 * its result: toJson swaps in labels, toModelJson mainly renames keys.
 */
#include "model/printing/printer.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

namespace {

// The first paper size, in declared order, whose label contains the text
// of "paperWidth" (80 and "80" both give mm80).
PrinterPaperSize paperSize(const JsonReader& r)
{
    const QString key = QStringLiteral("paperWidth");
    // Taken as a raw value because a number and a string are both accepted. The number 80 becomes
    // "80"; a null is reported as a wrong type, an absent key as missing.
    const QJsonValue value = r.object().value(key);
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', 17);
    else if (value.isUndefined())
        throw DecodeException(JsonReader::missingMessage(key));
    else
        throw DecodeException(JsonReader::wrongTypeMessage(key));
    for (const PrinterPaperSize size : enumValues<PrinterPaperSize>()) {
        if (label(size).contains(text))
            return size;
    }
    throw DecodeException(JsonReader::unknownValueMessage(key, text));
}

} // namespace

Printer Printer::withPrintingGroups(const QList<PrintingGroup>& groups) const
{
    return copyWith(*this, &Printer::printingGroups, groups);
}

Printer Printer::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Printer p;
    p.id = r.requiredId(QStringLiteral("id"));
    p.name = r.requiredText(QStringLiteral("name"));
    // Only the exact string "IP" gives network. An absent key, another spelling or a non-string
    // gives usb without an error, although a blank printer starts as network.
    p.connectionType = json.value(QStringLiteral("connectionType")) == QJsonValue(QStringLiteral("IP"))
        ? PrinterInterface::network
        : PrinterInterface::usb;
    p.paperWidth = paperSize(r);
    p.paperCutMode = r.textOr(QStringLiteral("cutCommand"), QStringLiteral("full"));
    p.drawerAction = r.textOr(QStringLiteral("printCommand"), QStringLiteral("pin2"));
    p.connectionData.name = r.textOr(QStringLiteral("bluetoothName"));
    // Here "connectionData" is the address as text, while the name comes from "bluetoothName"; os
    // is not read and stays empty.
    p.connectionData.address = r.requiredText(QStringLiteral("connectionData"));
    p.canPrintReceipts = r.requiredBool(QStringLiteral("canPrintReceipts"));
    p.canPrintOrders = r.requiredBool(QStringLiteral("canPrintOrders"));
    p.canPrintGraphics = r.requiredBool(QStringLiteral("canPrintGraphics"));
    p.canPrintReceiptsAutomatic = r.requiredBool(QStringLiteral("printReceiptsAutomatically"));
    p.printingGroups = r.listOr(QStringLiteral("printingGroups"), &PrintingGroup::fromJson);
    return p;
}

QJsonObject Printer::toJson() const
{
    QJsonObject out = fieldsToJson(*this);
    // insert() replaces the value already held under the same key.
    out.insert(QStringLiteral("connectionType"), label(connectionType));
    out.insert(QStringLiteral("paperWidth"), label(paperWidth));
    return out;
}

QJsonObject Printer::toModelJson() const
{
    QJsonObject out = fieldsToJson(*this);
    out.insert(QStringLiteral("connectionType"), label(connectionType));
    // take() removes the member's key while returning its value, so the value ends up only under
    // the key fromJson reads.
    out.insert(QStringLiteral("cutCommand"), out.take(QStringLiteral("paperCutMode")));
    out.insert(QStringLiteral("printCommand"), out.take(QStringLiteral("drawerAction")));
    out.insert(QStringLiteral("printReceiptsAutomatically"), out.take(QStringLiteral("canPrintReceiptsAutomatic")));
    return out;
}
