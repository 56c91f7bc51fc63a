#pragma once

#include "support/simulator_fixture.h"

#include <memory>

// A signed-in simulator on the demo seed, made afresh for each test
// function: the test class holds one, calls QVERIFY(start()) in init() and
// stop() in cleanup().
class SimulatorPerTest {
public:
    // A new simulator with a token stored; false when it cannot start.
    bool start();
    void stop() { m_fixture.reset(); }

    ApiClient& api() { return *m_fixture->api(); }
    BackOfficeData& data() { return m_fixture->simulator().data(); }

private:
    std::unique_ptr<SimulatorFixture> m_fixture;
};
