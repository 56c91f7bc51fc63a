/*
 * Loads the demo seed on request; otherwise leaves the simulator alone.
 */
#include "support/seeded_test_bed.h"

#include "support/session_harness.h"

SeededTestBed::SeededTestBed(Seed seed)
{
    if (seed == Seed::demo)
        sim.simulator().loadSeed(SessionHarness::seed());
}
