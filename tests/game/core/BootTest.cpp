// The boot through the real scenes: the order of scenes, what survives the changes, the choice of the
// first scene from the stored flag, and skipping the splash.
#include "SceneRegistry.h"
#include "audio/GameAudio.h"
#include "core/BootstrapApp.h"
#include "core/Initializer.h"
#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "localization/Localization.h"
#include "persistence/AppLogic.h"
#include "persistence/PersistentDataHelper.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Settings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/LoadingOverlay.h"
#include "ui/screens/ScreenController.h"
#include "util/EventManager.h"

namespace {

class BootTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        ::Utils::EventManager::Reset();
        Plonkett::Scenes::RegisterAll();
        mLoaded = Engine::SceneManager::sceneLoaded().Add(
            [this](Engine::Scene& s, Engine::LoadSceneMode) { scenes.push_back(s.name()); });
    }
    void TearDown() override {
        Engine::SceneManager::sceneLoaded().Remove(mLoaded);
        EngineTest::TearDown();
        Halverd::Localization::Localization::ResetState();
        ::Utils::EventManager::Reset();
    }
    /// Frames until the active scene has this name, or -1.
    int FramesUntilActive(const std::string& name, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            Engine::Scene* active = Engine::SceneManager::GetActiveScene();
            if (active && active->name() == name) return i;
            Step();
        }
        return -1;
    }
    /// Loads the boot scene and runs its first frame; its driver, or null.
    Corvane::Core::Bootstrap::BootstrapApp* StartBoot() {
        Engine::SceneManager::LoadScene("Boot");
        Step();
        Engine::Scene* boot = Engine::SceneManager::GetSceneByName("Boot");
        if (!boot || boot->GetRootGameObjects().empty()) return nullptr;
        return boot->GetRootGameObjects().front()->GetComponent<Corvane::Core::Bootstrap::BootstrapApp>();
    }
    /// Every process-wide service the boot creates, in a fixed order.
    static std::vector<const void*> Services() {
        return {Plonkett::GameAudio::Instance(),
                Halverd::Localization::Localization::Instance(),
                Corvane::Persistence::PersistentDataHelper::Instance(),
                Corvane::Utils::Input::InputManager::Instance(),
                Plonkett::AppLogic::Instance(),
                Plonkett::Config::RemoteConfig::Instance(),
                Plonkett::Core::Settings::Instance(),
                Plonkett::UI::LoadingOverlay::Instance()};
    }
    Testing::TempPrefs prefs;
    std::vector<std::string> scenes;

private:
    Engine::EventToken mLoaded{};
};

TEST_F(BootTest, BootsThroughTheInitializerToLevelSelectAndTheServicesSurviveEveryChange) {
    Engine::SceneManager::LoadScene("Boot");
    const int frames = FramesUntilActive("MainMenu");
    ASSERT_GT(frames, 0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "Initializer", "MainMenu"}));
    EXPECT_TRUE(Corvane::Core::Init::Initializer::HasCompleted());
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Initializer"), nullptr);
    // The whole boot stays short: the splash, the curtains and their two-second hold.
    EXPECT_LT(frames, 270);
    Step(60);
    EXPECT_EQ(Plonkett::Screens::ScreenController::CurrentScreenName(), "LevelSelect");
    const std::vector<const void*> services = Services();
    for (const void* s : services)
        EXPECT_NE(s, nullptr);

    ASSERT_TRUE(Plonkett::UI::LoadingOverlay::Instance()->ChangeScene("GameController"));
    ASSERT_GT(FramesUntilActive("GameController"), 0);
    Step(10);
    EXPECT_EQ(Services(), services);
    EXPECT_EQ(Plonkett::Screens::ScreenController::CurrentScreenName(), "");
}

// The closed curtains are held two seconds before the first scene takes over; the load reports its
// progress on a debug line while it waits.
TEST_F(BootTest, TheClosedCurtainsAreHeldTwoSecondsAndTheLoadLogsItsProgressAtDebugLevel) {
    Engine::LogCapture log;
    Corvane::Core::Bootstrap::BootstrapApp* boot = StartBoot();
    ASSERT_NE(boot, nullptr);
    int shown = -1, complete = -1;
    for (int frame = 0; frame < 600 && complete < 0; ++frame) {
        if (shown < 0 && boot->CurtainsShown()) shown = frame;
        if (boot->CurtainsComplete()) complete = frame;
        Step();
    }
    ASSERT_GE(shown, 0);
    ASSERT_GE(complete, 0);
    const float held = static_cast<float>(complete - shown) / 60.0f;
    EXPECT_GE(held, 2.0f) << "the curtains close, then stay closed for 2 s";
    EXPECT_LE(held, 2.0f + Plonkett::UI::LoadingOverlay::FADE_SECONDS + 0.1f);
    EXPECT_GT(log.Count(Engine::LogLevel::Debug, "Bootstrap App - False and "), 0);
    EXPECT_GT(log.Count(Engine::LogLevel::Debug, "Bootstrap App - True and True - 0.9%"), 0)
        << "the first scene ready and held back";
}

TEST_F(BootTest, APlayerWhoLeftDuringARoundBootsStraightIntoIt) {
    // Stored before the boot scene loads, since the boot reads it to choose the first scene.
    Engine::PlayerPrefs::SetInt("currentscreenid", 1);
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_GT(FramesUntilActive("GameController"), 0);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("MainMenu"), nullptr);
}

TEST_F(BootTest, AKeyCutsTheSplashShortOnlyOnceTheFirstSceneIsReady) {
    Corvane::Core::Bootstrap::BootstrapApp* boot = StartBoot();
    ASSERT_NE(boot, nullptr);
    // Pressed before the first scene is ready: nothing happens.
    Engine::Input::InjectKey(Engine::KeyCode::Space, true);
    Step();
    Engine::Input::InjectKey(Engine::KeyCode::Space, false);
    ASSERT_FALSE(boot->FirstSceneReady());
    int frame = 2;
    for (; frame < 60 && !boot->FirstSceneReady(); ++frame)
        Step();
    ASSERT_TRUE(boot->FirstSceneReady());
    for (; frame < 20; ++frame) // the splash takes taps from its 0.2 s on
        Step();
    EXPECT_FALSE(boot->SplashSequenceComplete());
    Engine::Input::InjectKey(Engine::KeyCode::Space, true);
    Step(6);
    EXPECT_TRUE(boot->SplashSequenceComplete());
    EXPECT_LT(frame + 6, 60); // well before the authored 1.4 s
}

} // namespace

// The splash's tagline comes from the language table once it has loaded: German for a player who chose
// it, and the built-in English words only before any table exists.
TEST_F(BootTest, TheSplashTaglineIsInThePlayersLanguage) {
    Engine::PlayerPrefs::SetString("lang:culture", "de");
    Engine::SceneManager::LoadScene("Boot");
    Step();
    Engine::GameObject* tagline = Engine::SceneManager::GetSceneByName("Boot")->Find("Boot/Canvas/Tagline");
    ASSERT_NE(tagline, nullptr);
    auto* label = tagline->GetComponent<Engine::Label>();
    EXPECT_EQ(label->text(), "Two paddles. One puck. Keep it alive.");
    ASSERT_TRUE(
        runtime.RunUntil([] { return Halverd::Localization::Localization::CurrentCulture() == "de"; }, 120));
    Step();
    EXPECT_EQ(label->text(), "Zwei Schläger. Ein Puck. Halt ihn am Leben.");
}

// A versus round left open (the window closed mid-round) comes back as versus on its level; a new
// choice of mode is stored for the next time.
TEST_F(BootTest, ARoundLeftOpenResumesInItsModeAndLevel) {
    Engine::PlayerPrefs::SetInt("currentscreenid", 1);
    Engine::PlayerPrefs::SetString("currentlevelid", "Original");
    Engine::PlayerPrefs::SetInt("currentgamemode", 2);
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_GT(FramesUntilActive("GameController"), 0);
    EXPECT_EQ(Plonkett::AppLogic::Instance()->CurrentGameMode(), Plonkett::Game::GameMode::LeftVsRight);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("currentlevelid", ""), "Original");
    Plonkett::AppLogic::Instance()->SetCurrentGameMode(Plonkett::Game::GameMode::SinglePlayer);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("currentgamemode", 0), 1);
}
