#pragma once

#include "support/simulator_fixture.h"
#include "support/temp_home.h"

// The simulator on the demo seed (or on nothing) and a private home folder,
// made afresh for each test function.
struct SeededTestBed {
    enum class Seed { demo, none };

    explicit SeededTestBed(Seed seed = Seed::demo);

    SimulatorFixture sim;
    TempHome home;

    QString storeFolder() const { return home.filePath(QStringLiteral("localData")); }
};
