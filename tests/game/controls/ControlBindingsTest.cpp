/*
 * Checks that control bindings survive a save and load, keep one key or button per action, and
 * fall back to defaults on bad input. Bindings are changed through BindKey and BindPad, which
 * return false when they refuse a value, and are compared as whole objects or action by action.
 * Saved data passes through PlayerPrefs, so the tests that touch the store open a temporary one
 * first.
 */
#include "game/controls/ControlBindings.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

using namespace Plonkett::Game;
using Engine::KeyCode;
using Engine::PadButton;
using Engine::PlayerPrefs;

TEST(ControlBindings, ARebindingSurvivesReopeningTheStore) {
    Testing::TempPrefs prefs;
    ControlBindings b = ControlBindings::Load();
    ASSERT_EQ(b, ControlBindings::Defaults()) << "nothing stored: the defaults";
    ASSERT_TRUE(b.BindKey(ControlAction::LeftUp, KeyCode::Q));
    ASSERT_TRUE(b.BindPad(ControlAction::RightDown, PadButton::X));
    b.oneHand = true;
    b.Save();
    // Closing the store and opening it again at the same path makes the next Load depend on what
    // Save left in the file.
    PlayerPrefs::Close();
    PlayerPrefs::Open(prefs.prefsPath());
    const ControlBindings loaded = ControlBindings::Load();
    EXPECT_EQ(loaded, b);
    EXPECT_EQ(loaded.Key(ControlAction::LeftUp), KeyCode::Q);
    EXPECT_EQ(loaded.Pad(ControlAction::RightDown), PadButton::X);
    EXPECT_TRUE(loaded.oneHand);
}

TEST(ControlBindings, AKeyTakenFromAnotherActionSwapsSoNoKeyDoesTwoThings) {
    ControlBindings b = ControlBindings::Defaults();
    // UpArrow starts out on RightUp and W on LeftUp, so the bind trades them. The pad half below
    // does the same: LeftHold takes A, and RightDown gets LeftShoulder in return.
    ASSERT_TRUE(b.BindKey(ControlAction::LeftUp, KeyCode::UpArrow));
    EXPECT_EQ(b.Key(ControlAction::LeftUp), KeyCode::UpArrow);
    EXPECT_EQ(b.Key(ControlAction::RightUp), KeyCode::W);
    ASSERT_TRUE(b.BindPad(ControlAction::LeftHold, PadButton::A));
    EXPECT_EQ(b.Pad(ControlAction::RightDown), PadButton::LeftShoulder);
    // A refused bind must change nothing at all, including the action that was asked for, hence
    // the comparison of whole objects.
    const ControlBindings before = b;
    for (KeyCode reserved : {KeyCode::Escape, KeyCode::F11, KeyCode::None})
        EXPECT_FALSE(b.BindKey(ControlAction::RightHold, reserved));
    for (int reserved : {PadButton::Start, PadButton::Back, PadButton::Count})
        EXPECT_FALSE(b.BindPad(ControlAction::RightHold, reserved));
    EXPECT_EQ(b, before);
}

TEST(ControlBindings, UnreadableStoredValuesFallBackToTheDefaults) {
    struct Case {
        const char* stored;
        KeyCode leftUp;
        bool oneHand;
    };
    // One bad entry costs only itself: with LeftUp stored as 5, the key stays W, but oneHand from
    // the same text is still taken as true.
    const Case cases[] = {
        {"not json {", KeyCode::W, false},
        {"[1, 2]", KeyCode::W, false},
        {"", KeyCode::W, false},
        {R"({"keys": {"LeftUp": "NoSuchKey"}, "oneHand": "yes"})", KeyCode::W, false},
        {R"({"keys": {"LeftUp": "Escape"}})", KeyCode::W, false},
        {R"({"keys": {"LeftUp": 5, "LeftDown": "K"}, "oneHand": true})", KeyCode::W, true},
        {R"({"keys": {"LeftUp": "I"}, "pad": "broken"})", KeyCode::I, false},
    };
    for (const Case& c : cases) {
        Testing::TempPrefs prefs;
        PlayerPrefs::SetString(ControlBindings::PREFS_KEY, c.stored);
        const ControlBindings b = ControlBindings::Load();
        EXPECT_EQ(b.Key(ControlAction::LeftUp), c.leftUp) << c.stored;
        EXPECT_EQ(b.oneHand, c.oneHand) << c.stored;
        EXPECT_EQ(b.Pad(ControlAction::LeftUp), PadButton::DPadUp) << c.stored;
    }
    Testing::TempPrefs prefs;
    PlayerPrefs::SetInt(ControlBindings::PREFS_KEY, 3);
    EXPECT_EQ(ControlBindings::Load(), ControlBindings::Defaults()) << "a number where text belongs";
}
