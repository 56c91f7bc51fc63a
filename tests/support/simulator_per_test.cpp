#include "support/simulator_per_test.h"

bool SimulatorPerTest::start()
{
    m_fixture = std::make_unique<SimulatorFixture>();
    return m_fixture->signInWhenReady();
}
