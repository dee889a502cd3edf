// The boot driver on its own: the curtains come once, from whichever of the splash's end and the end of
// the initialisation happens last, and the first scene waits for the splash and the curtains.
#include "core/BootstrapApp.h"
#include "core/GameServices.h"
#include "core/Initializer.h"
#include "engine/scene/Scene.h"
#include "game/core/GatedTask.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/LoadingOverlay.h"
#include "util/EventManager.h"

namespace {

using Corvane::Core::Bootstrap::BootstrapApp;

Testing::GatedTask* sGate = nullptr;
BootstrapApp* sBoot = nullptr;

class BootOrderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        ::Utils::EventManager::Reset();
        Engine::SceneManager::RegisterScene("BootProbe", [](Engine::Scene& s) {
            sBoot = Engine::GameObject::Create("Boot", s)->AddComponent<BootstrapApp>();
        });
        Engine::SceneManager::RegisterScene("Initializer", [](Engine::Scene& s) {
            Engine::GameObject* root = Engine::GameObject::Create("Initializer", s);
            auto* init = root->AddComponent<Corvane::Core::Init::Initializer>();
            sGate = Engine::GameObject::Create("Gate", root)->AddComponent<Testing::GatedTask>("gate");
            init->m_InitTasks = {sGate};
        });
        Engine::SceneManager::RegisterScene("MainMenu",
                                            [](Engine::Scene& s) { Engine::GameObject::Create("Menu", s); });
        Plonkett::UI::LoadingOverlay::Build();
        Engine::SceneManager::LoadScene("BootProbe");
        Step(4); // the boot scene loads, starts, and loads the initialisation scene
        ASSERT_NE(sBoot, nullptr);
        ASSERT_NE(sGate, nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ::Utils::EventManager::Reset();
    }
    bool MenuActive() const { return Engine::SceneManager::GetActiveScene()->name() == "MainMenu"; }
    Testing::TempPrefs prefs;
};

TEST_F(BootOrderTest, ASplashThatEndsFirstHasTheCurtainsRequestedWhenTheInitialisationCompletes) {
    sBoot->AnimEvent_SplashSequenceComplete();
    Step(30);
    EXPECT_FALSE(sBoot->CurtainsShown()); // nothing to cover yet
    sGate->finished = true;
    Step(2);
    EXPECT_TRUE(sBoot->CurtainsShown());
    EXPECT_FALSE(MenuActive());
    int frames = 0;
    while (!MenuActive() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 25); // the curtains close first
    EXPECT_LT(frames, 200);
}

TEST_F(BootOrderTest, ASplashThatEndsLastHasTheCurtainsRequestedByTheLoadAndHoldsTheSceneUntilThen) {
    sGate->finished = true;
    Step(60);
    ASSERT_TRUE(sBoot->FirstSceneReady());
    EXPECT_FALSE(sBoot->CurtainsShown());
    EXPECT_FALSE(MenuActive()); // the splash has not ended
    sBoot->AnimEvent_SplashSequenceComplete();
    Step(8); // the load polls every 0.1 s
    EXPECT_TRUE(sBoot->CurtainsShown());
    int frames = 0;
    while (!MenuActive() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("BootProbe"), nullptr);
}

} // namespace
