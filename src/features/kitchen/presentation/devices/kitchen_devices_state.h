#pragma once

#include "core/forms/ip_address_input.h"
#include "core/forms/simple_text_input.h"
#include "model/enums/status_enums.h"
#include "model/printing/kitchen_device.h"
#include "model/printing/printing_group.h"

#include <QList>
#include <QString>

// The kitchen-screens list, or one add or edit form (each has its own).
struct KitchenDevicesState {
    BlocDataStatus status = BlocDataStatus::initial;     // the list's loading
    BlocDataStatus testStatus = BlocDataStatus::initial; // the connection test
    QList<KitchenDevice> devices;
    BlocDataStatus deleteStatus = BlocDataStatus::initial;
    SendFormStatus formStatus = SendFormStatus::invalid;
    SimpleTextInput nameInput{QString(), true, 3, false};
    IpAddressInput ipInput;
    QList<PrintingGroup> selectedGroups; // in the order they were ticked
    bool isValid = false;
    QString message; // the last failure's text

    bool operator==(const KitchenDevicesState&) const = default;
};
