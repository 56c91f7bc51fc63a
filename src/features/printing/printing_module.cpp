/*
 * Wires the printing feature into the service registry. Each builder asks the registry for what it
 * needs, so one request for PrintingController pulls in the printers' list, the job lines, the
 * board and, where there is a LocalStore, the journal. PrintRequests and FailedPrints are second
 * names for the controller and the board, not objects of their own. Builders must not ask for each
 * other in a circle: the controller's asks for the board, so the board's must not ask for the
 * controller.
 */
#include "features/printing/printing_module.h"

#include "core/kitchen/undelivered_kitchen_messages.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/data/printers_local_data_source_impl.h"
#include "features/printing/data/printers_repository_impl.h"
#include "features/printing/data/stored_print_job_journal.h"
#include "features/printing/data/stored_silent_printers.h"
#include "features/printing/domain/printer_answers.h"
#include "features/printing/domain/queued_test_receipt_printer.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "features/printing/presentation/printing_controller.h"
#include "platform/spooler/cups_spooler.h"

namespace {

// Jobs are kept where the run has a local store (every run of the program).
std::shared_ptr<PrintJobJournal> journalOf(ServiceRegistry& r)
{
    // The journal's builder needs LocalStore, so the store is checked before the journal is asked
    // for. The controller and the board both come through here and so agree on having a journal or
    // none.
    return r.isRegistered<LocalStore>() ? r.get<PrintJobJournal>() : nullptr;
}

std::shared_ptr<PrintingController> newPrintingController(ServiceRegistry& r)
{
    auto controller = std::make_shared<PrintingController>(*r.get<GetStoredPrinters>(), r.get<PrintJobQueues>(),
                                                           journalOf(r));
    // The board follows the controller before anyone else receives it, so no job can fail ahead of
    // that.
    r.get<FailedPrintJobsBoard>()->follow(controller.get());
    return controller;
}

} // namespace

void registerPrintingModule(ServiceRegistry& registry)
{
    // One printing controller for the program: every screen hands its
    // documents to it, so every failed job is listed in one place.
    registry.registerLazySingleton<PrintingController>(newPrintingController);
    // Hands out the controller itself under its interface; building another here would split the
    // failed jobs over two lists.
    registry.registerLazySingleton<PrintRequests>(
        [](ServiceRegistry& r) -> std::shared_ptr<PrintRequests> { return r.get<PrintingController>(); });
    registry.registerLazySingleton<PrintJobJournal>([](ServiceRegistry& r) -> std::shared_ptr<PrintJobJournal> {
        return std::make_shared<StoredPrintJobJournal>(r.get<LocalStore>());
    });

    // Kitchen messages that were not delivered wait on the same page, when
    // the run has kitchen screens at all.
    registry.registerLazySingleton<FailedPrintJobsBoard>([](ServiceRegistry& r) {
        // Stays null in a run without kitchen screens, and the board is built with that null.
        std::shared_ptr<UndeliveredKitchenMessages> kitchenMessages;
        if (r.isRegistered<UndeliveredKitchenMessages>())
            kitchenMessages = r.get<UndeliveredKitchenMessages>();
        return std::make_shared<FailedPrintJobsBoard>(std::move(kitchenMessages), journalOf(r));
    });
    registry.registerLazySingleton<FailedPrints>(
        [](ServiceRegistry& r) -> std::shared_ptr<FailedPrints> { return r.get<FailedPrintJobsBoard>(); });

    // Test receipts are given the same PrintJobQueues as the documents, rather than lines of their
    // own.
    registry.registerLazySingleton<TestReceiptPrinter>([](ServiceRegistry& r) -> std::shared_ptr<TestReceiptPrinter> {
        return std::make_shared<QueuedTestReceiptPrinter>(r.get<PrintJobQueues>());
    });
    // This has to stay a single instance: a second one would have its own line for the same
    // printer, and two jobs could then be sent to it at once. Without a LocalStore, PrinterAnswers
    // is built with a null SilentPrinters.
    registry.registerLazySingleton<PrintJobQueues>([](ServiceRegistry& r) {
        std::shared_ptr<SilentPrinters> silent;
        if (r.isRegistered<LocalStore>())
            silent = std::make_shared<StoredSilentPrinters>(r.get<LocalStore>());
        return std::make_shared<PrintJobQueues>(DevicePrinterConnection::opener(r.get<Spooler>()),
                                                std::make_shared<PrinterAnswers>(std::move(silent)));
    });
    registry.registerLazySingleton<Spooler>(
        [](ServiceRegistry&) -> std::shared_ptr<Spooler> { return std::make_shared<CupsSpooler>(); });

    // The printers' list is read through a chain: GetStoredPrinters, PrintersRepository,
    // PrintersLocalDataSource, LocalStore. The last step asks for the store without checking that
    // it is registered, unlike the journal.
    registry.registerLazySingleton<GetStoredPrinters>(
        [](ServiceRegistry& r) { return std::make_shared<GetStoredPrinters>(r.get<PrintersRepository>()); });
    registry.registerLazySingleton<PrintersRepository>([](ServiceRegistry& r) -> std::shared_ptr<PrintersRepository> {
        return std::make_shared<PrintersRepositoryImpl>(r.get<PrintersLocalDataSource>());
    });
    registry.registerLazySingleton<PrintersLocalDataSource>(
        [](ServiceRegistry& r) -> std::shared_ptr<PrintersLocalDataSource> {
            return std::make_shared<PrintersLocalDataSourceImpl>(r.get<LocalStore>());
        });
}
