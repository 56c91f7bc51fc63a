/*
 * Builds the sale screen's hooks from the session, configuration and synchronisation controllers
 * and the registry's services. State is read through lambdas at the moment of each call, while
 * services are looked up once, when the hooks are built. Saved tickets and cancelled lines go out
 * through two helpers, which start the kitchen send and then queue a print event.
 */
#include "app/sale_screen_hooks_wiring.h"

#include "core/cash/unclosed_sales.h"
#include "core/kitchen/kitchen_order_sender.h"
#include "core/printing/failed_prints.h"
#include "core/printing/print_requests.h"
#include "core/state/app_scope.h"
#include "features/cash_desk/payment/domain/usecases/forget_sales_charged_elsewhere.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "features/settings/presentation/configuration_controller.h"

#include <QCoreApplication>

namespace {

// The kitchen screens and the printers hear of a ticket only once the back
// office has confirmed it; the sends run on without being awaited.
void tellDevicesOfSave(KitchenOrderSender& kitchen, PrintRequests& printing, const SavedTicketOutcome& outcome)
{
    // QCoro starts the coroutine on the call and lets it finish after this handle is gone, so the
    // print request below does not wait for the kitchen to answer.
    QCoro::Task<void> sending = kitchen.sendOrderToKitchenDevices(
        outcome.employeeName, outcome.comments, outcome.savedTicket.id, outcome.linesWithIds, outcome.name,
        outcome.resendAll);
    printing.add(PrintRequestedEvent{PrintBillEvent{outcome.savedTicket, outcome.billInfo, outcome.billEmployeeName,
                                                    outcome.tpvName, outcome.restaurant, outcome.updatedAfter}});
}

void tellDevicesOfCancel(KitchenOrderSender& kitchen, PrintRequests& printing, const CancelledLinesOutcome& outcome)
{
    QCoro::Task<void> sending = kitchen.sendCancelledItemsToKitchenDevices(
        outcome.employeeName, outcome.lines, outcome.comments, outcome.ticket.id, outcome.name);
    // A cancel prints a kitchen order holding just the cancelled lines, where a save asks for a
    // bill event.
    printing.add(PrintRequestedEvent{PrintKitchenOrderEvent{outcome.ticket, outcome.lines, outcome.tpvName}});
}

} // namespace

SaleScreenHooks saleScreenHooks(AppScope& scope, ServiceRegistry& registry)
{
    auto auth = scope.read<AuthController>();
    auto config = scope.read<ConfigurationController>();
    auto sync = scope.read<SyncController>();
    auto printing = scope.read<PrintRequests>();
    auto kitchen = registry.get<KitchenOrderSender>();
    SaleScreenHooks hooks;
    hooks.prefs = [auth] { return auth->state().prefs; };
    hooks.employee = [config] { return config->state().employee; };
    hooks.printers = [config] { return config->state().printers; };
    // Only the loading status counts as downloading; a finished or failed synchronisation reads as
    // false.
    hooks.downloading = [sync] { return sync->state().status == BlocDataStatus::loading; };
    // Starts both loads without handing back their results; a caller that needs the outcome of the
    // payment methods uses the loadPaymentMethods hook below.
    hooks.startConfiguration = [config] {
        config->loadPrinters();
        config->loadPaymentMethods();
    };
    hooks.syncTerminalData = [sync](qint64 restaurantId, qint64 tpvId) {
        return sync->syncTerminalData(restaurantId, tpvId);
    };
    hooks.reloadAppPrefs = [auth] { return auth->reloadAppPrefs(); };
    hooks.loadPaymentMethods = [config] { return config->loadPaymentMethods(); };
    hooks.session = auth.get();
    // Lists the three controllers whose state the lambdas above read; a hook reading from another
    // one would need it added here.
    hooks.publishers = {auth.get(), config.get(), sync.get()};
    hooks.appVersion = [] { return QCoreApplication::applicationVersion(); };
    // The captures hold the sender and the print requests themselves, so the hook does not depend
    // on this function's locals.
    hooks.ticketSaved = [kitchen, printing](const SavedTicketOutcome& outcome) {
        tellDevicesOfSave(*kitchen, *printing, outcome);
    };
    hooks.linesCancelled = [kitchen, printing](const CancelledLinesOutcome& outcome) {
        tellDevicesOfCancel(*kitchen, *printing, outcome);
    };
    // Not a document: the drawer opens without the stored printers being read again.
    hooks.openCashDrawer = [printing](const QList<Printer>& printers) {
        printing->add(OpenCashDrawerEvent{printers});
    };
    // These three are bare pointers: the objects behind them must outlive the hooks.
    hooks.printing = printing.get();
    hooks.failedPrints = registry.get<FailedPrints>().get();
    hooks.unclosedSales = registry.get<UnclosedSales>().get();
    // The use case is looked up once and kept in the lambda. Each call starts a new check and
    // drops its result, so the screen is not told here how it ended.
    hooks.checkUnclosedSales = [forget = registry.get<ForgetSalesChargedElsewhere>()] {
        QCoro::Task<Result<Unit>> checking = (*forget)();
    };
    return hooks;
}
