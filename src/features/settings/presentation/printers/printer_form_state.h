#pragma once

#include "core/forms/ip_address_input.h"
#include "core/forms/simple_text_input.h"
#include "model/enums/status_enums.h"
#include "model/printing/printer.h"
#include "platform/escpos/printer_actions.h"

#include <QList>
#include <QString>

// The add or edit form of one printer (each open form has its own).
struct PrinterFormState {
    SendFormStatus formStatus = SendFormStatus::invalid; // saving or deleting
    qint64 id = 0;                                       // 0 while adding
    SimpleTextInput nameInput{QString(), true, 3, false};
    PrinterInterface connectionType = PrinterInterface::network;
    PrinterConnectionData connectionData;
    PrinterPaperSize paperSize = PrinterPaperSize::mm80;
    PaperCutMode cutMode = PaperCutMode::full;
    CashDrawerPin drawerPin = CashDrawerPin::pin2;
    bool canPrintReceipts = false;
    bool canPrintOrders = false;
    bool printReceiptsAutomatically = false;
    bool canPrintGraphics = false;
    BlocDataStatus status = BlocDataStatus::initial; // the test print
    QList<PrintingGroup> printingGroups;             // in the order they were chosen
    QString message;                                 // the last failure's text
    // The network address as typed, checked once edited or submitted.
    IpAddressInput addressInput;
    // A save was tried: the spooler printer's missing queue is shown.
    bool submitted = false;

    bool operator==(const PrinterFormState&) const = default;
};
