/*
 * Pins down the words of the hold prompt for each input device and the rule for which device
 * counts as the one in use. The first two tests call HoldPrompt with the device as an argument, so
 * they need no engine frames. The last one runs on the engine fixture, injects mouse and key
 * events, steps frames and reads CurrentDevice after each change.
 */
#include "game/controls/InputHints.h"
#include "engine/input/Input.h"
#include "game/controls/ControlBindings.h"
#include "persistence/ComfortSettings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

using namespace Plonkett::Game;
using Engine::InputDevice;

TEST(InputHints, ThePromptNamesWhatToHoldOnTheDeviceInUse) {
    ControlBindings rebound = ControlBindings::Defaults();
    // Rebinds the up key alone, so the expected "Hold Q or S" also shows that the down key keeps
    // its default.
    rebound.BindKey(ControlAction::LeftUp, Engine::KeyCode::Q);
    ControlBindings oneHand = ControlBindings::Defaults();
    // One-handed play gives the right paddle the left keys, W and S, in single player. In
    // LeftVsRight the same flag has no effect on the prompt, which stays Up or Down.
    oneHand.oneHand = true;
    struct Case {
        InputDevice device;
        bool right;
        GameMode mode;
        // A reference, so the bindings named in the table must outlive the loop that walks it.
        const ControlBindings& bindings;
        const char* expected;
    };
    const ControlBindings defaults = ControlBindings::Defaults();
    const Case cases[] = {
        {InputDevice::Touch, false, GameMode::SinglePlayer, defaults, "Hold here"},
        {InputDevice::None, true, GameMode::LeftVsRight, defaults, "Hold here"},
        {InputDevice::Mouse, true, GameMode::SinglePlayer, defaults, "Hold the left mouse button"},
        {InputDevice::Mouse, false, GameMode::LeftVsRight, defaults, "Hold a mouse button on this side"},
        {InputDevice::Keyboard, false, GameMode::SinglePlayer, defaults, "Hold W or S"},
        {InputDevice::Keyboard, true, GameMode::SinglePlayer, defaults, "Hold Up or Down"},
        {InputDevice::Keyboard, false, GameMode::SinglePlayer, rebound, "Hold Q or S"},
        {InputDevice::Keyboard, true, GameMode::SinglePlayer, oneHand, "Hold W or S"},
        {InputDevice::Keyboard, true, GameMode::LeftVsRight, oneHand, "Hold Up or Down"},
        {InputDevice::Gamepad, true, GameMode::SinglePlayer, defaults, "Hold the right trigger"},
        {InputDevice::Gamepad, false, GameMode::LeftVsRight, defaults, "Hold the left trigger"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputHints::HoldPrompt(c.device, c.right, c.mode, c.bindings), c.expected)
            << static_cast<int>(c.device) << " right=" << c.right;
}

TEST(InputHints, WithTapToHoldPointersAreAskedForATapAndKeysStillForAHold) {
    Testing::TempPrefs prefs;
    Plonkett::Core::ComfortSettings::SetHoldToggle(true);
    const ControlBindings defaults = ControlBindings::Defaults();
    EXPECT_EQ(InputHints::HoldPrompt(InputDevice::Touch, false, GameMode::SinglePlayer, defaults),
              "Tap here to hold");
    EXPECT_EQ(InputHints::HoldPrompt(InputDevice::None, true, GameMode::LeftVsRight, defaults),
              "Tap here to hold");
    EXPECT_EQ(InputHints::HoldPrompt(InputDevice::Mouse, true, GameMode::LeftVsRight, defaults),
              "Click to hold");
    EXPECT_EQ(InputHints::HoldPrompt(InputDevice::Keyboard, false, GameMode::SinglePlayer, defaults),
              "Hold W or S");
    // The next call repeats the first one's arguments, so only the setting can change its answer:
    // HoldPrompt has to read it on each call.
    Plonkett::Core::ComfortSettings::SetHoldToggle(false);
    EXPECT_EQ(InputHints::HoldPrompt(InputDevice::Touch, false, GameMode::SinglePlayer, defaults),
              "Hold here");
}

namespace {
class DeviceInUse : public Testing::EngineTest {
protected:
    // Press and release each get a frame of their own, so the input code sees the key go down
    // before it comes up.
    void Key(Engine::KeyCode key) {
        Engine::Input::InjectKey(key, true);
        Step();
        Engine::Input::InjectKey(key, false);
        Step();
    }
};
} // namespace

// The hints follow the device the player plays with: pausing with P or leaving with Escape does not
// turn a mouse or touch player's prompts into keyboard words, while a paddle key does.
TEST_F(DeviceInUse, ThePauseAndBackKeysDoNotChangeTheDeviceButOtherKeysDo) {
    EXPECT_EQ(InputHints::CurrentDevice(), InputDevice::Touch) << "no window and no input yet";
    Engine::Input::InjectMouseButton(0, true);
    Step();
    Engine::Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(InputHints::CurrentDevice(), InputDevice::Mouse);
    Key(Engine::KeyCode::P);
    EXPECT_EQ(InputHints::CurrentDevice(), InputDevice::Mouse);
    Key(Engine::KeyCode::Escape);
    EXPECT_EQ(InputHints::CurrentDevice(), InputDevice::Mouse);
    Engine::Input::InjectKey(Engine::KeyCode::W, true);
    Step();
    // Checked with W still down: the press alone switches the device, without waiting for the
    // release.
    EXPECT_EQ(InputHints::CurrentDevice(), InputDevice::Keyboard);
    Engine::Input::InjectKey(Engine::KeyCode::W, false);
}
