#include "support/settings_test_beds.h"

#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/domain/print_job_queues.h"
#include "features/printing/domain/queued_test_receipt_printer.h"
#include "features/settings/data/configuration_repository_impl.h"
#include "features/settings/settings_module.h"
#include "platform/spooler/cups_spooler.h"

ConfigurationTestBed::ConfigurationTestBed()
    : repository(std::make_shared<ConfigurationRepositoryImpl>(std::make_shared<ConfigurationLocalDataSourceImpl>(store),
                                                               std::make_shared<ConfigurationRemoteDataSourceImpl>(sim.api())))
{
    sim.signIn();
}

SettingsModuleTestBed::SettingsModuleTestBed()
{
    registerSettingsModule(registry);
    sim.registerInto(registry);
    sim.signIn();
    registry.registerLazySingleton<LocalStore>(
        [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
    registry.registerLazySingleton<TestReceiptPrinter>(
        [port = printer.port()](ServiceRegistry&) -> std::shared_ptr<TestReceiptPrinter> {
            return std::make_shared<QueuedTestReceiptPrinter>(
                std::make_shared<PrintJobQueues>(DevicePrinterConnection::opener(std::make_shared<CupsSpooler>(), port)));
        });
}
