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
