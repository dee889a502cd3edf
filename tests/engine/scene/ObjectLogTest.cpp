#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace Engine;

using ObjectLog = Testing::EngineTest;

// The log lives below the scene layer; an object given as context must still be named in the line.
TEST_F(ObjectLog, LogLineNamesItsContextObject) {
    GameObject* g = GameObject::Create("Paddle");
    LogCapture log;
    Log::Warning("stuck", g);
    Log::Warning("loose");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].context, "Paddle");
    EXPECT_EQ(log.entries()[1].context, "");
}

// The browser build hands echoed lines to the console by level; the sink must see the level, the whole
// line and nothing below the echo level.
TEST_F(ObjectLog, EchoSinkGetsEachLineWithItsLevelFromTheEchoLevelUp) {
    static std::vector<std::pair<LogLevel, std::string>> heard;
    heard.clear();
    Log::SetEchoLevel(LogLevel::Info);
    Log::SetEchoSink([](LogLevel level, const char* line) { heard.emplace_back(level, line); });
    Log::Debug("hidden");
    Log::Info("started");
    Log::Warning("stuck", GameObject::Create("Paddle"));
    Log::Error("lost");
    Log::SetEchoSink(nullptr);
    Log::SetEchoLevel(LogLevel::Warning); // the test programs' level
    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Info, "[info] started"},
        {LogLevel::Warning, "[warning] stuck (Paddle)"},
        {LogLevel::Error, "[error] lost"}};
    EXPECT_EQ(heard, expected);
}
