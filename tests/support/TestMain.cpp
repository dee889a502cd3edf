// Test entry point: quiet log echo (tests read captures), one fixed seed per test, and the null/offscreen
// backends. gtest_discover_tests flattens a list given as ENVIRONMENT, so only its first entry would
// reach the tests; the defaults are set here as well (values already in the environment win).
#include "engine/base/Log.h"
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PLONKETT_HEADLESS", "1", 0);
    setenv("PLONKETT_ASSETS", PLONKETT_SOURCE_ASSETS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetEchoLevel(Engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
