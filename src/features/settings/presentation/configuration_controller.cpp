/*
 * Loads and saves the terminal's configuration and publishes the outcome in one
 * ConfigurationState. Both ways of loading printers end in showPrinters(), which adds the printing
 * groups and sets the final status. A failure reaches the views through the state, as a message or
 * a failure status, and not through the returned task. The coroutines that await a use case check
 * afterwards that the controller still exists before they touch it.
 */
#include "features/settings/presentation/configuration_controller.h"

#include <QPointer>

ConfigurationController::ConfigurationController(GetSettings getSettings, SaveSettings saveSettings,
                                                 GetPrinters getPrinters, RefreshPrinters refreshPrinters,
                                                 GetPrintingGroups getPrintingGroups,
                                                 GetPaymentMethods getPaymentMethods)
    : m_getSettings(std::move(getSettings))
    , m_saveSettings(std::move(saveSettings))
    , m_getPrinters(std::move(getPrinters))
    , m_refreshPrinters(std::move(refreshPrinters))
    , m_getPrintingGroups(std::move(getPrintingGroups))
    , m_getPaymentMethods(std::move(getPaymentMethods))
{
}

QCoro::Task<void> ConfigurationController::loadSettings()
{
    // The controller may be destroyed while the read is awaited; the QPointer is then null and the
    // coroutine ends without using this.
    QPointer<ConfigurationController> self(this);
    const auto result = co_await m_getSettings();
    if (!self)
        co_return;
    // When nothing was ever saved, the settings already in the state stay and no change is made.
    result.fold([&](const Failure& f) { change([&](auto& s) { s.message = f.message(); }); },
                [&](const std::optional<AppSettings>& stored) {
                    if (stored)
                        change([&](auto& s) { s.settings = *stored; });
                });
}

QCoro::Task<void> ConfigurationController::saveSettings(AppSettings settings)
{
    QPointer<ConfigurationController> self(this);
    const auto result = co_await m_saveSettings(settings);
    if (!self)
        co_return;
    // A failed save changes only the message; the settings in the state stay as they were.
    if (result.isFailure()) {
        change([&](auto& s) { s.message = result.failure().message(); });
        co_return;
    }
    // Published only once it was stored.
    co_await loadSettings();
}

QCoro::Task<void> ConfigurationController::toggleTheme()
{
    // The new value is worked out from the state, not from the store: with lightTheme false, a
    // copy with true is saved, and the state shows it only after the reload.
    co_await saveSettings(state().settings.withLightTheme(!state().settings.lightTheme));
}

void ConfigurationController::selectSettingView(SettingView view)
{
    change([&](auto& s) { s.selectedView = view; });
}

QCoro::Task<void> ConfigurationController::loadPaymentMethods()
{
    QPointer<ConfigurationController> self(this);
    change([](auto& s) { s.paymentMethodsStatus = BlocDataStatus::loading; });
    const auto result = co_await m_getPaymentMethods();
    if (!self)
        co_return;
    // A failure leaves the payment methods loaded earlier in place.
    result.fold(
        [&](const Failure& f) {
            change([&](auto& s) {
                s.paymentMethodsStatus = BlocDataStatus::failure;
                s.message = f.message();
            });
        },
        [&](const QList<PaymentMethod>& methods) {
            change([&](auto& s) {
                s.paymentMethods = methods;
                s.paymentMethodsStatus = BlocDataStatus::success;
            });
        });
}

QCoro::Task<void> ConfigurationController::loadPrinters()
{
    QPointer<ConfigurationController> self(this);
    change([](auto& s) { s.printersStatus = BlocDataStatus::loading; });
    Result<QList<Printer>> printers = co_await m_getPrinters();
    if (!self)
        co_return;
    // With nullopt, success depends only on the stored list and the groups.
    QCoro::Task<void> showing = showPrinters(std::move(printers), std::nullopt);
    co_await std::move(showing);
}

QCoro::Task<void> ConfigurationController::refreshPrinters(qint64 tpvId)
{
    QPointer<ConfigurationController> self(this);
    change([](auto& s) { s.printersStatus = BlocDataStatus::loading; });
    Result<QList<Printer>> printers = co_await m_refreshPrinters(tpvId);
    if (!self)
        co_return;
    std::optional<QString> notRead;
    // A failed refresh falls back to the stored printers. Its message is kept in notRead, which
    // makes showPrinters() end in failure status even when that second read succeeds.
    if (printers.isFailure()) {
        // The message is taken before the next line overwrites the result that holds it.
        notRead = printers.failure().message();
        printers = co_await m_getPrinters();
        if (!self)
            co_return;
    }
    QCoro::Task<void> showing = showPrinters(std::move(printers), notRead);
    co_await std::move(showing);
}

QCoro::Task<void> ConfigurationController::showPrinters(Result<QList<Printer>> printers, std::optional<QString> notRead)
{
    QPointer<ConfigurationController> self(this);
    // With no list at all, the groups are not fetched and the printers already in the state stay.
    // The message changes only when a refresh failed first.
    if (printers.isFailure()) {
        change([&](auto& s) {
            s.printersStatus = BlocDataStatus::failure;
            if (notRead)
                s.message = *notRead;
        });
        co_return;
    }
    // printers was taken by value, so it lives in the coroutine's own frame and is still valid
    // after this wait.
    const auto groups = co_await m_getPrintingGroups();
    if (!self)
        co_return;
    // If a refresh fails, two stored printers are read and the groups arrive, then both lists are
    // published with failure status and the refresh's message. If the groups fail, the earlier
    // ones stay; if both fail, the refresh's message wins.
    if (notRead || groups.isFailure()) {
        // The stored printers are still shown, with why the list or the
        // groups are not the server's.
        change([&](auto& s) {
            s.printers = printers.value();
            if (groups.isValue())
                s.printingGroups = groups.value();
            s.printersStatus = BlocDataStatus::failure;
            s.message = notRead ? *notRead : groups.failure().message();
        });
        co_return;
    }
    // Lists and status are set in one change, so the success status comes together with the data
    // it speaks of.
    change([&](auto& s) {
        s.printers = printers.value();
        s.printingGroups = groups.value();
        s.printersStatus = BlocDataStatus::success;
    });
}

void ConfigurationController::setEmployee(const Employee& employee)
{
    change([&](auto& s) { s.employee = employee; });
}
