// Keys, pads and the mouse on the real game scene: each becomes a hold of the same touch zones that
// fingers use, and moves the paddles the way the zones say.
#include "SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "fsm/BasicFSM.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/TouchTracker.h"
#include "game/controls/ControlBindings.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <SDL.h>
#include <functional>

using namespace Engine;
using namespace Plonkett::Game;

namespace {

// Runs the real GameController scene rather than a paddle on its own, so an injected key, pad,
// mouse or touch event passes through bindings, touch tracker and paddles just as in play.
// Bindings, services and stats models are static and would outlive a test, which is why both
// constructor and destructor deal with them.
class Controls : public Testing::EngineTest {
protected:
    // As a member it is built before the constructor's body and destroyed after the destructor's
    // body, so everything loaded or saved in either of them meets the temporary preferences.
    Testing::TempPrefs prefs;
    GameLogic* logic = nullptr;
    TouchTracker* tracker = nullptr;

    Controls() {
        Services::SetRemoteConfig(std::make_unique<Doubles::FakeRemoteConfig>());
        // Drops bindings left in memory by an earlier test, so this one starts from a fresh load.
        ControlBindings::Unload();
    }
    ~Controls() override {
        // The scenes go first, while the services that their objects may still call on the way out
        // are in place. The bindings go last, which also discards a oneHand flag set by a test
        // case.
        runtime.scenes().UnloadEverything();
        Services::Reset();
        Corvane::Persistence::StatsData::ForgetModels();
        ControlBindings::Unload();
    }
    void Start(GameMode mode = GameMode::SinglePlayer) {
        // Written before the scene loads, so that the level is already chosen when GameLogic sets
        // itself up.
        PlayerPrefs::SetString(Plonkett::PlayerPrefIds::CurrentLevelId, "Original");
        Plonkett::Scenes::RegisterAll();
        SceneManager::LoadScene("GameController");
        // ASSERT_TRUE returns from the enclosing function without a value, so Start has to stay
        // void. The limit is counted in frames.
        ASSERT_TRUE(
            runtime.RunUntil([] { return GameLogic::Instance() && GameLogic::Instance()->inited(); }, 30));
        logic = GameLogic::Instance();
        tracker = logic->m_TouchTracker;
        // Set only after loading, when AppLogic has its instance; the step that follows lets the
        // scene run one frame in the new mode before any input arrives.
        Plonkett::AppLogic::Instance()->SetCurrentGameMode(mode);
        Step();
    }
    float PaddleY(bool right) {
        Paddle* p = right ? logic->CurrentLevelData()->RightPaddle : logic->CurrentLevelData()->LeftPaddle;
        return p->transform().position().y;
    }
    /// Screen point at a world height on one half of the field.
    Vector2 Screen(bool right, float worldY) {
        // Going through the game camera keeps the tests in world units: x = -4 or 4 only picks the
        // half, and the height is the one that paddles are compared with.
        const Vector3 s = logic->GameCamera()->WorldToScreenPoint({right ? 4.0f : -4.0f, worldY, 0});
        return {s.x, s.y};
    }
};

int Sign(float v) {
    // The band of 0.05 lets a paddle that merely settles count as still: 0.03 gives 0, while -0.2
    // gives -1.
    return v > 0.05f ? 1 : (v < -0.05f ? -1 : 0);
}

// One row of the device table: what is pressed in which mode, and the zones and paddle directions
// expected 20 frames later.
struct DeviceCase {
    const char* name;
    GameMode mode;
    /// Injects the device's action on the running scene.
    std::function<void(Controls&)> press;
    bool leftPressed, rightPressed;
    /// Which way each paddle went: 1 up, -1 down, 0 stayed.
    int leftMoved, rightMoved;
};

// Only presses and never releases, so the key stays down through all the steps that follow.
void Key(KeyCode k) {
    Input::InjectKey(k, true);
}
void Pad(int pad, int b) {
    // The pad is connected on every call, so a case may use the helpers twice for one pad.
    // PadTriggersHold does, and expects the first trigger still to count after the second call.
    Input::InjectPadConnected(pad, true);
    Input::InjectPadButton(pad, b, true);
}
void Axis(int pad, PadAxis a, float v) {
    Input::InjectPadConnected(pad, true);
    Input::InjectPadAxis(pad, a, v);
}

// At is public because the table's lambdas stand outside the class and cannot reach the protected
// Screen. They receive a Controls& and cast it down, which holds because the one test that runs
// them passes itself, a DeviceActions.
class DeviceActions : public Controls, public ::testing::WithParamInterface<DeviceCase> {
public:
    // The mouse cases need the scene's camera, so they press through the fixture.
    Vector2 At(bool right, float y) { return Screen(right, y); }
};

} // namespace

TEST_P(DeviceActions, HoldTheZonesAndMoveThePaddlesAsFingersWould) {
    const DeviceCase& c = GetParam();
    // Has to come before the press: the mouse cases ask the scene's camera for their screen point.
    Start(c.mode);
    c.press(*this);
    // A third of a second, long enough for a driven paddle to leave the 0.05 band around the
    // centre.
    Step(20);
    EXPECT_EQ(tracker->LeftPressed(), c.leftPressed);
    EXPECT_EQ(tracker->RightPressed(), c.rightPressed);
    EXPECT_EQ(Sign(PaddleY(false)), c.leftMoved);
    EXPECT_EQ(Sign(PaddleY(true)), c.rightMoved);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceActions,
    ::testing::Values(
        DeviceCase{"KeyW", GameMode::SinglePlayer, [](Controls&) { Key(KeyCode::W); }, true, false, 1, 0},
        DeviceCase{"KeyS", GameMode::SinglePlayer, [](Controls&) { Key(KeyCode::S); }, true, false, -1, 0},
        DeviceCase{"KeyUp", GameMode::SinglePlayer, [](Controls&) { Key(KeyCode::UpArrow); }, false, true, 0,
                   1},
        DeviceCase{"KeyDownInVersus", GameMode::LeftVsRight, [](Controls&) { Key(KeyCode::DownArrow); },
                   false, true, 0, -1},
        DeviceCase{"HoldKeyStaysPut", GameMode::SinglePlayer, [](Controls&) { Key(KeyCode::D); }, true, false,
                   0, 0},
        DeviceCase{"BothPairsTogether", GameMode::SinglePlayer,
                   [](Controls&) {
                       // Opposite directions on purpose: if the two pairs of keys were mixed up,
                       // both paddles would go the same way or swap signs.
                       Key(KeyCode::S);
                       Key(KeyCode::UpArrow);
                   },
                   true, true, -1, 1},
        DeviceCase{"OneHandDrivesBoth", GameMode::SinglePlayer,
                   [](Controls&) {
                       // Changes the shared bindings in place, after Start and before the key, so
                       // that this very press is read with one hand driving both sides.
                       ControlBindings::Current().oneHand = true;
                       Key(KeyCode::W);
                   },
                   true, true, 1, 1},
        DeviceCase{"OneHandIsSinglePlayerOnly", GameMode::LeftVsRight,
                   [](Controls&) {
                       // The same settings and key as the case before, but in versus W must move
                       // the left paddle alone, as the right one belongs to the other player.
                       ControlBindings::Current().oneHand = true;
                       Key(KeyCode::W);
                   },
                   true, false, 1, 0},
        DeviceCase{"PadDPadUp", GameMode::SinglePlayer, [](Controls&) { Pad(0, PadButton::DPadUp); }, true,
                   false, 1, 0},
        DeviceCase{"PadLeftStickDown", GameMode::SinglePlayer,
                   [](Controls&) { Axis(0, PadAxis::LeftY, -1.0f); }, true, false, -1, 0},
        DeviceCase{"PadStickInsideDeadZone", GameMode::SinglePlayer,
                   [](Controls&) { Axis(0, PadAxis::LeftY, 0.2f); }, false, false, 0, 0},
        DeviceCase{"PadRightStickUp", GameMode::SinglePlayer,
                   [](Controls&) { Axis(0, PadAxis::RightY, 1.0f); }, false, true, 0, 1},
        DeviceCase{"PadAIsRightDown", GameMode::SinglePlayer, [](Controls&) { Pad(0, PadButton::A); }, false,
                   true, 0, -1},
        DeviceCase{"PadTriggersHold", GameMode::SinglePlayer,
                   [](Controls&) {
                       // Triggers hold a zone without steering, so both paddles stay at 0. Half
                       // travel is enough to count, unlike the stick pushed to 0.2 above.
                       Axis(0, PadAxis::LeftTrigger, 1.0f);
                       Axis(0, PadAxis::RightTrigger, 0.5f);
                   },
                   true, true, 0, 0},
        DeviceCase{"SecondPadTakesTheRightPaddleInVersus", GameMode::LeftVsRight,
                   [](Controls&) {
                       // The first pad is connected but left alone, which makes pad 1 the second.
                       // Its D-pad then drives the right paddle, while the same button on a lone
                       // pad in single player drives the left.
                       Input::InjectPadConnected(0, true);
                       Pad(1, PadButton::DPadUp);
                   },
                   false, true, 0, 1},
        DeviceCase{"FirstPadsRightStickDrivesTheLeftPaddleInVersus", GameMode::LeftVsRight,
                   [](Controls&) {
                       // With two pads in versus each pad belongs to one side, so the right stick
                       // of pad 0, which steers the right paddle in single player, steers the left
                       // one here.
                       Input::InjectPadConnected(1, true);
                       Axis(0, PadAxis::RightY, -1.0f);
                   },
                   true, false, -1, 0},
        DeviceCase{"MouseHoldsBothAndBothFollowItsHeight", GameMode::SinglePlayer,
                   [](Controls& t) {
                       // The pointer is moved before the button goes down, so that the hold begins
                       // at height 2. It is over the left half, yet in single player both paddles
                       // go up.
                       Input::InjectMouseMove(static_cast<DeviceActions&>(t).At(false, 2.0f));
                       Input::InjectMouseButton(MouseButton::Left, true);
                   },
                   true, true, 1, 1},
        DeviceCase{"MouseHoldsItsHalfInVersus", GameMode::LeftVsRight,
                   [](Controls& t) {
                       Input::InjectMouseMove(static_cast<DeviceActions&>(t).At(true, -2.0f));
                       Input::InjectMouseButton(MouseButton::Left, true);
                   },
                   false, true, 0, -1},
        DeviceCase{"RightButtonHoldsTheOtherHalf", GameMode::LeftVsRight,
                   [](Controls& t) {
                       // The pointer is over the left half, but the right button holds the right
                       // zone. The height still comes from the pointer, so the right paddle goes
                       // up to it.
                       Input::InjectMouseMove(static_cast<DeviceActions&>(t).At(false, 2.0f));
                       Input::InjectMouseButton(MouseButton::Right, true);
                   },
                   false, true, 0, 1}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

TEST_F(Controls, AReleasedKeyKeepsThePaddleForTheGraceTimeThenLetsGo) {
    Start();
    Input::InjectKey(KeyCode::W, true);
    Step(20);
    Input::InjectKey(KeyCode::W, false);
    Step(2);
    // Taken two frames after the release, as the position that the grace time has to preserve.
    const float kept = PaddleY(false);
    // Without this check a paddle that never left the centre would pass the next comparison as
    // well.
    ASSERT_GT(kept, 0.5f);
    Step(20);
    EXPECT_TRUE(tracker->LeftPressed());
    EXPECT_NEAR(PaddleY(false), kept, 1e-3f);
    // The zone is still held 22 frames after the release and free after 42, so the grace time has
    // to end between about 0.37 and 0.7 seconds.
    Step(20);
    EXPECT_FALSE(tracker->LeftPressed());
    EXPECT_LT(PaddleY(false), kept) << "a free paddle drifts back to the centre";
}

TEST_F(Controls, AClearedZoneIsNotRetakenUntilTheKeyIsPressedAgain) {
    Start();
    Input::InjectKey(KeyCode::W, true);
    Step(5);
    // The key is still down at this point. Holding it on must not take the zone back in the frames
    // that follow.
    tracker->Clear();
    Step(5);
    EXPECT_FALSE(tracker->LeftPressed()) << "like a finger after a panel took over";
    Input::InjectKey(KeyCode::W, false);
    // A frame between release and press makes the tracker see the key up, so that the next press
    // counts as a new one.
    Step();
    Input::InjectKey(KeyCode::W, true);
    Step(2);
    EXPECT_TRUE(tracker->LeftPressed());
}

TEST_F(Controls, AFingerOwnsItsZoneAgainstKeys) {
    Start();
    Input::InjectTouchDown(0, Screen(false, -3.0f));
    // The finger takes the zone before the key goes down; the test is about a key arriving at a
    // zone already owned.
    Step(2);
    Input::InjectKey(KeyCode::W, true);
    // The finger pulls towards -3 and W would push up, so a height below -1 can only come from the
    // finger.
    Step(20);
    EXPECT_LT(PaddleY(false), -1.0f) << "the paddle follows the finger, not the key";
}

TEST_F(Controls, KeysAloneStartARoundAndReturnThePuck) {
    Start();
    // D and the left arrow hold the left and right zones without steering, so the round starts
    // with both paddles at rest.
    Input::InjectKey(KeyCode::D, true);
    Input::InjectKey(KeyCode::LeftArrow, true);
    ASSERT_TRUE(runtime.RunUntil([this] { return logic->IsMoving(); }, 600)) << "both zones held start play";
    // From here on only the keys chosen by play below are down.
    Input::InjectKey(KeyCode::D, false);
    Input::InjectKey(KeyCode::LeftArrow, false);
    // A player on the keys: for the side the puck flies to, press towards it; leave the other side alone.
    bool pressed[4] = {};
    // Two keys for each side, up before down: 0 and 1 steer the left paddle, 2 and 3 the right.
    const KeyCode keys[4] = {KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow};
    // Passed to RunUntil as its condition, so it runs again and again while the game advances: it
    // steers as a side effect and then reports whether two returns have been made.
    auto play = [&] {
        Puck* puck = logic->ActivePucks().empty() ? nullptr : logic->ActivePucks().front();
        // Starts out all false, so with no puck on the field, or for the side the puck flies away
        // from, any key still down is let go.
        bool want[4] = {};
        if (puck) {
            const bool right = puck->Rigidbody()->velocity().x > 0.0f;
            const float gap = puck->transform().position().y - PaddleY(right);
            const int base = right ? 2 : 0;
            // Within 0.3 of the puck's height neither key is wanted, which keeps the paddle from
            // being switched up and down around it. A gap of 0.5 presses up, -0.5 presses down.
            want[base] = gap > 0.3f;
            want[base + 1] = gap < -0.3f;
        }
        // Only changes are injected. The assignment inside the call records the new state and
        // passes it on in one go.
        for (int i = 0; i < 4; ++i)
            if (want[i] != pressed[i]) Input::InjectKey(keys[i], pressed[i] = want[i]);
        return logic->Totals().paddleHits >= 2;
    };
    EXPECT_TRUE(runtime.RunUntil(play, 60 * 30)) << "two paddle returns within half a minute";
}

TEST_F(Controls, TheWaitingPromptFollowsTheDeviceInUse) {
    Start();
    Engine::Transform* prompt =
        logic->m_StateMachine->transform().Find("AwaitingReady/RightTouchPanel/Label");
    ASSERT_NE(prompt, nullptr);
    auto* label = prompt->gameObject().GetComponent<Label>();
    Input::InjectKey(KeyCode::W, true);
    Step(2);
    EXPECT_EQ(label->text(), "Hold Up or Down");
    // The mouse acts while W is still down, so the device used last has to win over one that is
    // merely held.
    Input::InjectMouseMove(Screen(false, 0.0f));
    Input::InjectMouseButton(MouseButton::Left, true);
    Step(2);
    Input::InjectMouseButton(MouseButton::Left, false);
    // The key is released after the mouse button, yet the prompt below still speaks of the mouse:
    // letting go of a key does not count as using the keyboard.
    Input::InjectKey(KeyCode::W, false);
    // A full second, past the grace time of both releases, so that the label is read with the
    // zones free again.
    Step(60);
    EXPECT_EQ(label->text(), "Hold the left mouse button");
}

// P pauses every player's round, but the note then names P and Escape only to a keyboard player.
TEST_F(Controls, ThePauseNoteSaysHowToPlayOnWithTheDeviceInUse) {
    // One device and the note it should bring up. hold(true) takes what is needed to start play,
    // and hold(false) must release the same things, because the cases share one running scene.
    struct Case {
        const char* device;
        std::function<void(bool)> hold;
        const char* note;
    };
    const Case cases[] = {
        {"keyboard",
         [](bool down) {
             Input::InjectKey(KeyCode::W, down);
             Input::InjectKey(KeyCode::UpArrow, down);
         },
         "Paused. Hold both sides to play on; P or Escape pauses."},
        {"mouse",
         [this](bool down) {
             Input::InjectMouseMove(Screen(false, 0.0f));
             Input::InjectMouseButton(MouseButton::Left, down);
         },
         "Paused. Hold the mouse button to play on; let go to pause."},
        {"touch",
         [this](bool down) {
             // Finger 1 is on the left and finger 2 on the right; the same numbers are used to
             // lift them, so that each release ends its own touch.
             for (const bool right : {false, true}) {
                 const Vector2 at = Screen(right, 0.0f);
                 down ? Input::InjectTouchDown(right ? 2 : 1, at) : Input::InjectTouchUp(right ? 2 : 1, at);
             }
         },
         "Paused. Hold both sides to play on; let go of both to pause."},
    };
    Start();
    Engine::Transform* found = logic->m_StateMachine->transform().Find("AwaitingReady/PausedNote/Label");
    ASSERT_NE(found, nullptr);
    auto* note = found->gameObject().GetComponent<Label>();
    for (const Case& c : cases) {
        c.hold(true);
        ASSERT_TRUE(runtime.RunUntil([&] { return logic->IsMoving(); }, 60 * 5)) << c.device;
        // P goes down while the device still holds, so the pause comes from the key and not from
        // letting go.
        Input::InjectKey(KeyCode::P, true);
        Step(2);
        Input::InjectKey(KeyCode::P, false);
        c.hold(false);
        Step(2);
        ASSERT_FALSE(logic->IsMoving()) << c.device;
        EXPECT_TRUE(note->gameObject()->activeInHierarchy()) << c.device;
        EXPECT_EQ(note->text(), c.note) << c.device;
        // Together with the two steps above this makes 42 frames since the release, enough for
        // held zones to come free before the next device starts.
        Step(40);
    }
}

// In single player the left mouse button holds both zones, so a touch that also arrived as a mouse click
// would let one finger start the round. Through the SDL backend it holds its own half only.
TEST_F(Controls, AFingerThatSdlAlsoReportsAsAMouseClickHoldsOneZone) {
    Start();
    SdlInput sdl;
    const SdlInput::Metrics m = SdlInput::CurrentMetrics(runtime.GetSystem<InputSystem>());
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 5;
    // SDL gives finger positions as fractions of the window and mouse positions in pixels, so 0.25
    // by 0.5 here and a quarter of the width by half the height below are the same point on the
    // left half.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events that it makes out of touches, which is how the backend can
    // tell this click from one by a real mouse.
    click.button.which = SDL_TOUCH_MOUSEID;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.x = m.windowWidth / 4;
    click.button.y = m.windowHeight / 2;
    std::vector<InputEvent> out;
    // Both go through the same SdlInput, finger first, and whatever comes out is injected
    // unfiltered. The test therefore checks the translation itself and not only the tracker.
    sdl.Translate(finger, m, out);
    sdl.Translate(click, m, out);
    for (const InputEvent& e : out)
        Input::Inject(e);
    Step(3);
    EXPECT_TRUE(tracker->LeftPressed());
    // Had the click come through as a mouse press, the single-player rule would have held the
    // right zone too.
    EXPECT_FALSE(tracker->RightPressed());
}
