// The real round ("GameController") on Original (or another level), on a fresh profile with a remote
// configuration that never answers, played as a keyboard player would: the two hold keys (D and Left) hold
// both zones, and a lost puck ends the round or the match.
#pragma once
#include "SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "fsm/BasicFSM.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include "localization/Localization.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <memory>
#include <string>

namespace Testing {

class RoundTest : public EngineTest {
protected:
    TempPrefs prefs;
    Plonkett::Game::GameLogic* logic = nullptr;

    RoundTest() { Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>()); }
    ~RoundTest() override {
        runtime.scenes().UnloadEverything();
        Engine::Services::Reset();
        Corvane::Persistence::StatsData::ForgetModels();
        Halverd::Localization::Localization::ResetState();
    }
    void StartRound(Plonkett::Game::GameMode mode, const std::string& level = "Original") {
        Engine::PlayerPrefs::SetString(Plonkett::PlayerPrefIds::CurrentLevelId, level);
        Plonkett::Scenes::RegisterAll();
        Engine::SceneManager::LoadScene("GameController");
        ASSERT_TRUE(runtime.RunUntil(
            [] {
                return Plonkett::Game::GameLogic::Instance() &&
                       Plonkett::Game::GameLogic::Instance()->inited();
            },
            30));
        logic = Plonkett::Game::GameLogic::Instance();
        Plonkett::AppLogic::Instance()->SetCurrentGameMode(mode);
    }
    /// The name of the round state's object ("GameSummary").
    bool InState(const std::string& name) const {
        return logic->m_StateMachine->CurrentState()->gameObject()->name() == name;
    }
    template <typename F> bool Until(F done, float seconds) {
        return runtime.RunUntil(done, static_cast<int>(seconds * 60.0f));
    }
    static void HoldKeys(bool down) {
        Engine::Input::InjectKey(Engine::KeyCode::D, down);
        Engine::Input::InjectKey(Engine::KeyCode::LeftArrow, down);
    }
    /// Holds both zones by the keys until play runs.
    void PlayByKeys() {
        HoldKeys(true);
        ASSERT_TRUE(Until([&] { return logic->IsMoving(); }, 5.0f));
    }
    /// The last puck is lost on the left half; the keys are let go (and kept off long enough that a
    /// released key no longer holds its paddle).
    void LoseLastPuck() {
        while (logic->ActivePucks().size() > 1)
            logic->RemovePuck(logic->ActivePucks().back());
        Plonkett::Game::Puck* puck = logic->ActivePucks().front();
        puck->ForcePosition({-5, 0, 0});
        logic->OnPuckEnteredEndZone(puck);
        HoldKeys(false);
        Step(40);
    }
};

} // namespace Testing
