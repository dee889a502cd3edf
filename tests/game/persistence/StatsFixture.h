// A fresh runtime and stored-settings file per test, with the stats facade forgetting its models, so
// that each test starts as a new process on a new profile.
#pragma once
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace Testing {

class StatsTest : public EngineTest {
protected:
    using StatsData = Corvane::Persistence::StatsData;
    StatsTest() { Forget(); }
    ~StatsTest() override { Forget(); }
    static void Forget() {
        StatsData::ForgetModels();
        StatsData::OnCreateModel = nullptr;
        StatsData::OnLoadModel = nullptr;
    }
    /// Saves nothing; drops the models so the next use reads the store again, as a restart would.
    static void Restart() { StatsData::ForgetModels(); }
    TempPrefs prefs;
};

} // namespace Testing
