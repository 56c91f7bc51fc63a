#include "support/stored_printing.h"

#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/data/printers_local_data_source_impl.h"
#include "features/printing/data/printers_repository_impl.h"
#include "features/printing/data/stored_silent_printers.h"
#include "features/printing/domain/printer_answers.h"
#include "platform/spooler/cups_spooler.h"

std::unique_ptr<PrintingController> storedPrinting(const std::shared_ptr<LocalStore>& store, quint16 port,
                                                   std::shared_ptr<PrintJobJournal> journal)
{
    auto printers = std::make_shared<PrintersRepositoryImpl>(std::make_shared<PrintersLocalDataSourceImpl>(store));
    return std::make_unique<PrintingController>(
        GetStoredPrinters(printers),
        std::make_shared<PrintJobQueues>(DevicePrinterConnection::opener(std::make_shared<CupsSpooler>(), port),
                                         std::make_shared<PrinterAnswers>(std::make_shared<StoredSilentPrinters>(store))),
        std::move(journal));
}
