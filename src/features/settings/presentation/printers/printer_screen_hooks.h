#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class ConfigurationController;
class PrinterDiscoveryController;
class PrinterFormController;

// What the printers screens need from outside: the session's terminal and
// new controllers from the registry.
struct PrinterScreenHooks {
    std::function<qint64()> terminalId;
    std::function<std::shared_ptr<ConfigurationController>()> newConfiguration;
    std::function<std::shared_ptr<PrinterFormController>()> newForm;
    std::function<std::shared_ptr<PrinterDiscoveryController>()> newDiscovery;
};
