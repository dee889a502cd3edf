// Test entry point: quiet log echo (tests read captures), one fixed seed per test.
#include "engine/base/Log.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetEchoLevel(Engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
