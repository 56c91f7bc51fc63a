/*
 * Tells the registry how to build the settings controllers, the printer scanner, the use cases and
 * the configuration repository with its two data sources. Each entry is a function that asks the
 * registry for what it needs when it runs. A controller thus pulls in its use cases, these the
 * repository, and the repository its local and remote sources.
 */
#include "features/settings/settings_module.h"

#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "core/printing/test_receipt_printer.h"
#include "features/settings/data/configuration_repository_impl.h"
#include "features/settings/data/printer_scanner.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/discovery/printer_discovery_controller.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "platform/spooler/cups_spooler_directory.h"

namespace {

// Every use case of the module forwards to the one configuration repository.
template <typename... UseCases>
void registerUseCases(ServiceRegistry& registry)
{
    (registry.registerLazySingleton<UseCases>(
         [](ServiceRegistry& r) { return std::make_shared<UseCases>(r.get<ConfigurationRepository>()); }),
     ...);
}

} // namespace

// The order of the entries is free, as nothing is built here: the discovery controller is
// registered before the scanner it asks for. LocalStore, ApiClient and TestReceiptPrinter are used
// but not registered by this function, so they must be in the registry by the time something
// needing them is built.
void registerSettingsModule(ServiceRegistry& registry)
{
    // Controllers are registered as factories because each screen or form works on a state of its
    // own.
    registry.registerFactory<ConfigurationController>([](ServiceRegistry& r) {
        return std::make_shared<ConfigurationController>(*r.get<GetSettings>(), *r.get<SaveSettings>(),
                                                         *r.get<GetPrinters>(), *r.get<RefreshPrinters>(),
                                                         *r.get<GetPrintingGroups>(),
                                                         *r.get<GetPaymentMethods>());
    });

    registry.registerFactory<PrinterFormController>([](ServiceRegistry& r) {
        return std::make_shared<PrinterFormController>(*r.get<CreatePrinter>(), *r.get<UpdatePrinter>(),
                                                       *r.get<DeletePrinter>(), r.get<TestReceiptPrinter>());
    });
    registry.registerFactory<PrinterDiscoveryController>(
        [](ServiceRegistry& r) { return std::make_shared<PrinterDiscoveryController>(r.get<PrinterScanner>()); });
    // One scanner for the whole program: stopping it stops every scan.
    registry.registerLazySingleton<PrinterScanner>(
        [](ServiceRegistry& r) { return std::make_shared<PrinterScanner>(r.get<SpoolerDirectory>()); });
    // Registered under the interface, so the scanner depends on SpoolerDirectory and not on CUPS.
    registry.registerLazySingleton<SpoolerDirectory>(
        [](ServiceRegistry&) -> std::shared_ptr<SpoolerDirectory> { return std::make_shared<CupsSpoolerDirectory>(); });

    // A use case newly asked for by a controller above has to be added to this list too.
    registerUseCases<GetSettings, SaveSettings, GetPrinters, RefreshPrinters, GetPrintingGroups, GetPaymentMethods, CreatePrinter,
                     UpdatePrinter, DeletePrinter>(registry);

    registry.registerLazySingleton<ConfigurationRepository>([](ServiceRegistry& r) {
        return std::make_shared<ConfigurationRepositoryImpl>(r.get<ConfigurationLocalDataSource>(),
                                                             r.get<ConfigurationRemoteDataSource>());
    });
    registry.registerLazySingleton<ConfigurationLocalDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<ConfigurationLocalDataSourceImpl>(r.get<LocalStore>()); });
    registry.registerLazySingleton<ConfigurationRemoteDataSource>(
        [](ServiceRegistry& r) { return std::make_shared<ConfigurationRemoteDataSourceImpl>(r.get<ApiClient>()); });
}
