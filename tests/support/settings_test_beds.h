#pragma once

#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/settings/domain/configuration_repository.h"
#include "support/loopback_printer.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include <memory>

// The settings feature's repository over the simulator's demo back office
// (signed in) and a real local store in a private folder.
struct ConfigurationTestBed {
    TempHome home;
    SimulatorFixture sim;
    std::shared_ptr<LocalStore> store = std::make_shared<LocalStore>(home.path());
    std::shared_ptr<ConfigurationRepository> repository;

    ConfigurationTestBed();
};

// The settings module as the registry builds it, over the simulator (signed
// in) and a local store in a private folder; the printing feature's test
// print reaches network printers on the loopback printer's port.
struct SettingsModuleTestBed {
    TempHome home;
    SimulatorFixture sim;
    ServiceRegistry registry;
    LoopbackPrinter printer{LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1")};

    SettingsModuleTestBed();
};
