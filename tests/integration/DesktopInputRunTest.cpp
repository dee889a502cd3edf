// Desktop play through the real game: SDL events pushed into SDL's own queue at chosen frames reach the
// game through the SDL backend, as a player's keyboard and mouse would, in an offscreen window.
#include "SceneRegistry.h"
#include "core/GameRun.h"
#include "engine/app/App.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/controls/ControlBindings.h"
#include "persistence/StatsData.h"
#include "support/TempDir.h"
#include "ui/ControlsPanel.h"
#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace Plonkett;

namespace {

/// Runs `steps[frame]` at the start of that frame's update (before the next frame polls SDL).
class FrameScript : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    int frame = 0;
    void Update() override {
        if (auto it = steps.find(frame++); it != steps.end()) it->second();
    }
};

SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

/// A left-button press or release at a point given in our pixels (origin bottom-left).
std::vector<SDL_Event> Mouse(Engine::Vector2 at, bool down, int height = 720) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<int>(at.x);
    move.motion.y = height - 1 - static_cast<int>(at.y);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = move.motion.x;
    button.button.y = move.motion.y;
    return {move, button};
}

void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}
void Push(const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events)
        SDL_PushEvent(&e);
}

struct Outcome {
    bool moving = false;
    int paddleHits = 0;
    float leftPaddleY = 0.0f;
};

/// One offscreen run of `scene` with the script; what the round looked like at its end.
Outcome PlayRun(const std::string& scene, const std::string& dataDir, const Testing::TempDir& shots,
                int frames, std::function<void(FrameScript&)> script) {
    Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    Game::ControlBindings::Unload(); // a new process reads its bindings afresh
    Scenes::RegisterAll();
    Engine::AppOptions app;
    app.scene = scene;
    app.frames = frames;
    app.seed = 7;
    app.seedGiven = true;
    app.dataDir = dataDir;
    app.screenshot = shots.file(scene + ".png");
    Core::GameRunOptions game;
    game.level = "Original";
    Engine::RunHooks hooks = Core::GameRun::Hooks(game);
    const auto started = hooks.started;
    hooks.started = [started, script] {
        started();
        Engine::GameObject* driver = Engine::GameObject::Create("FrameScript");
        Engine::GameObject::DontDestroyOnLoad(driver);
        script(*driver->AddComponent<FrameScript>());
    };
    Outcome out;
    hooks.finished = [&out](const Engine::RunStats&) {
        Game::GameLogic* logic = Game::GameLogic::Instance();
        if (!logic || !logic->CurrentLevelData()) return;
        out.moving = logic->IsMoving();
        out.paddleHits = logic->Totals().paddleHits;
        out.leftPaddleY = logic->CurrentLevelData()->LeftPaddle->transform().position().y;
    };
    EXPECT_EQ(Engine::RunApp(app, hooks), 0);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    Game::ControlBindings::Unload();
    return out;
}

/// Our pixels at the centre of the Controls page's key button of the first action.
Engine::Vector2 FirstKeyButton() {
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    Engine::GameObject* root = scene ? scene->FindRoot("Controls") : nullptr;
    auto* panel = root ? root->GetComponentInChildren<UI::ControlsPanel>() : nullptr;
    if (!panel) return {};
    const auto corners = Engine::RectTransform::Of(panel->m_KeyCaptions[0]->gameObject())->GetWorldCorners();
    return Engine::RectTransform::WorldToScreen((corners[0] + corners[2]) * 0.5f, nullptr);
}

/// Our pixels at a world height on one side of the round's field.
Engine::Vector2 FieldPoint(float worldX, float worldY) {
    const Engine::Vector3 s =
        Game::GameLogic::Instance()->GameCamera()->WorldToScreenPoint({worldX, worldY, 0.0f});
    return {s.x, s.y};
}

} // namespace

TEST(DesktopInputRun, TheMouseAloneStartsARound) {
    Testing::TempDir data, shots;
    // Watched while the button is held: the round may end before the run does (the paddles then go
    // back to the middle), and quitting takes the focus away, which pauses it.
    static bool movedWhileHeld = false;
    static float heldPaddleY = 0.0f;
    movedWhileHeld = false;
    heldPaddleY = 0.0f;
    PlayRun("GameController", data.path().string(), shots, 300, [](FrameScript& s) {
        s.steps[90] = [] { Push(Mouse(FieldPoint(3.0f, 1.0f), true)); }; // once the waiting panels show
        s.steps[150] = [] {
            heldPaddleY =
                Game::GameLogic::Instance()->CurrentLevelData()->LeftPaddle->transform().position().y;
        };
        for (int frame = 150; frame < 295; ++frame)
            s.steps[frame + 1] = [] {
                movedWhileHeld = movedWhileHeld || Game::GameLogic::Instance()->IsMoving();
            };
    });
    EXPECT_TRUE(movedWhileHeld) << "one held button holds both zones in single player";
    EXPECT_GT(heldPaddleY, 0.5f) << "and the paddles follow the pointer's height";
}

TEST(DesktopInputRun, ARebindingMadeOnTheControlsPageSurvivesARestart) {
    Testing::TempDir data, shots;
    PlayRun("Controls", data.path().string(), shots, 40, [](FrameScript& s) {
        s.steps[10] = [] { Push(Mouse(FirstKeyButton(), true)); };
        s.steps[12] = [] { Push(Mouse(FirstKeyButton(), false)); };
        s.steps[20] = [] { Push(Key(SDLK_i, true)); };
        s.steps[22] = [] { Push(Key(SDLK_i, false)); };
    });
    // Next runs: I is the left paddle's up key now, and W (its old key) does nothing.
    auto hold = [](SDL_Keycode key) {
        return [key](FrameScript& s) { s.steps[90] = [key] { Push(Key(key, true)); }; };
    };
    EXPECT_GT(PlayRun("GameController", data.path().string(), shots, 120, hold(SDLK_i)).leftPaddleY, 0.5f);
    EXPECT_LT(PlayRun("GameController", data.path().string(), shots, 120, hold(SDLK_w)).leftPaddleY, 0.1f);
    Testing::TempDir fresh;
    EXPECT_LT(PlayRun("GameController", fresh.path().string(), shots, 120, hold(SDLK_i)).leftPaddleY, 0.1f)
        << "with the default bindings I moves nothing";
}

TEST(DesktopInputRun, KeysAloneStartARoundAndReturnThePuck) {
    Testing::TempDir data, shots;
    const Outcome out = PlayRun("GameController", data.path().string(), shots, 60 * 20, [](FrameScript& s) {
        // Both hold keys start play; then a player on W/S and Up/Down follows the puck on its way in.
        s.steps[20] = [] {
            Push(Key(SDLK_d, true));
            Push(Key(SDLK_LEFT, true));
        };
        for (int f = 30; f < 60 * 20; f += 3)
            s.steps[f] = [] {
                Game::GameLogic* logic = Game::GameLogic::Instance();
                if (!logic || logic->ActivePucks().empty()) return;
                static int held[4] = {};
                const SDL_Keycode keys[4] = {SDLK_w, SDLK_s, SDLK_UP, SDLK_DOWN};
                Game::Puck* puck = logic->ActivePucks().front();
                const bool right = puck->transform().position().x > 0.0f;
                Game::Paddle* paddle =
                    right ? logic->CurrentLevelData()->RightPaddle : logic->CurrentLevelData()->LeftPaddle;
                const float gap = puck->transform().position().y - paddle->transform().position().y;
                const int base = right ? 2 : 0;
                int want[4] = {};
                want[base] = gap > 0.25f;
                want[base + 1] = gap < -0.25f;
                for (int i = 0; i < 4; ++i)
                    if (want[i] != held[i]) Push(Key(keys[i], (held[i] = want[i]) != 0));
            };
    });
    EXPECT_GE(out.paddleHits, 2) << "the keys returned the puck";
}
