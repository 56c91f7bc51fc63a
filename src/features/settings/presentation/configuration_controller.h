#pragma once

#include "core/state/controller.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/domain/usecases/save_settings.h"
#include "features/settings/domain/usecases/get_printers.h"
#include "features/settings/domain/usecases/get_payment_methods.h"
#include "features/settings/domain/usecases/get_printing_groups.h"
#include "features/settings/domain/usecases/refresh_printers.h"
#include "features/settings/presentation/configuration_state.h"

#include <QCoro/QCoroTask>

// The terminal's configuration and the current employee. The root view
// holds one for the whole run; a page that asks the registry gets its own.
class ConfigurationController : public Controller<ConfigurationState> {
    Q_OBJECT
public:
    ConfigurationController(GetSettings getSettings, SaveSettings saveSettings, GetPrinters getPrinters,
                            RefreshPrinters refreshPrinters, GetPrintingGroups getPrintingGroups,
                            GetPaymentMethods getPaymentMethods);

    QCoro::Task<void> loadSettings();
    QCoro::Task<void> saveSettings(AppSettings settings);
    QCoro::Task<void> toggleTheme();
    void selectSettingView(SettingView view);
    QCoro::Task<void> loadPaymentMethods();
    // Stored printers together with the printing groups fetched from the
    // server; when the groups fail the printers are still published, with
    // the failure's message.
    QCoro::Task<void> loadPrinters();
    // The same with the terminal's printers as the back office lists them,
    // stored in place of the stored ones; when they cannot be read the
    // stored printers are published, with the failure's message.
    QCoro::Task<void> refreshPrinters(qint64 tpvId);
    void setEmployee(const Employee& employee);

private:
    // Publishes the printers with the printing groups fetched from the
    // server; notRead: why the printers are not the back office's.
    QCoro::Task<void> showPrinters(Result<QList<Printer>> printers, std::optional<QString> notRead);

    GetSettings m_getSettings;
    SaveSettings m_saveSettings;
    GetPrinters m_getPrinters;
    RefreshPrinters m_refreshPrinters;
    GetPrintingGroups m_getPrintingGroups;
    GetPaymentMethods m_getPaymentMethods;
};
