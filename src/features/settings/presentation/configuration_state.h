#pragma once

#include "model/catalog/payment_method.h"
#include "model/enums/screen_enums.h"
#include "model/enums/status_enums.h"
#include "model/printing/printer.h"
#include "model/printing/printing_group.h"
#include "model/staff/app_settings.h"
#include "model/staff/employee.h"

#include <QList>
#include <QString>

// What many screens need of the terminal's configuration and of the
// employee signed in by PIN.
struct ConfigurationState {
    AppSettings settings;                 // light scheme until the stored settings are read
    QString message;
    SettingView selectedView = SettingView::none;
    QList<Printer> printers;
    QList<PrintingGroup> printingGroups;
    QList<PaymentMethod> paymentMethods;
    BlocDataStatus printersStatus = BlocDataStatus::initial;
    BlocDataStatus paymentMethodsStatus = BlocDataStatus::initial;
    Employee employee;                    // blank until the first PIN sign-in

    bool operator==(const ConfigurationState&) const = default;
};
