#pragma once

#include "core/result/result.h"
#include "features/settings/domain/printer_draft.h"
#include "model/catalog/payment_method.h"
#include "model/printing/printer.h"
#include "model/printing/printing_group.h"
#include "model/staff/app_settings.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The terminal's configuration: settings, printers, printing groups and
// payment methods, kept in the local store (groups fetched from the server).
class ConfigurationRepository {
public:
    virtual ~ConfigurationRepository() = default;

    // The stored settings; nothing when none were ever saved.
    virtual QCoro::Task<Result<std::optional<AppSettings>>> getSettings() = 0;
    virtual QCoro::Task<Result<Unit>> saveSettings(AppSettings settings) = 0;
    virtual QCoro::Task<Result<QList<Printer>>> getPrinters() = 0;
    // Fetches the terminal's printers from the back office, stores them in
    // place of the stored ones and reads them back.
    virtual QCoro::Task<Result<QList<Printer>>> refreshPrinters(qint64 tpvId) = 0;
    virtual QCoro::Task<Result<QList<PaymentMethod>>> getPaymentMethods() = 0;
    // Fetches every group with its categories, stores the list and reads it back.
    virtual QCoro::Task<Result<QList<PrintingGroup>>> getPrintingGroups() = 0;
    // Each asks the back office first and brings the stored printers into
    // step only once it accepted.
    virtual QCoro::Task<Result<Unit>> createPrinter(PrinterDraft draft) = 0;
    virtual QCoro::Task<Result<Unit>> updatePrinter(qint64 id, PrinterDraft draft) = 0;
    // The terminal's list tells whether a delete whose answer was lost was taken.
    virtual QCoro::Task<Result<Unit>> deletePrinter(qint64 id, qint64 tpvId) = 0;
};
