// The Controls page rebinding by pressing, on a real canvas stepped frame by frame.
#include "ui/ControlsPanel.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/controls/ControlBindings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace Engine;
using Plonkett::Game::ControlAction;
using Plonkett::Game::ControlBindings;
using Plonkett::UI::ControlsPanel;

namespace {

// Puts a Controls page on its own canvas and drives it with injected keys and pad buttons,
// stepping frames so that the panel sees each one. Bindings live in static state shared between
// tests, so they are unloaded on the way in and on the way out.
class Page : public Testing::EngineTest {
protected:
    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so the temporary store is in place for both Unload calls and for building the panel.
    Testing::TempPrefs prefs;
    ControlsPanel* panel = nullptr;
    std::vector<std::string> log;
    Page() {
        ControlBindings::Unload();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        panel = ControlsPanel::Build(canvas);
        Step();
    }
    ~Page() override { ControlBindings::Unload(); }
    // Holds the key for one frame and releases it in the next. Without the release, a second Press
    // of the same key would not count as a new press.
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Step();
        Input::InjectKey(key, false);
        Step();
    }
    // The action's enum value is the index into the captions, so the two must keep the same order.
    std::string KeyCaption(ControlAction a) { return panel->m_KeyCaptions[static_cast<size_t>(a)]->text(); }
};

} // namespace

TEST_F(Page, APressedKeyBecomesTheBindingAndSurvivesARestart) {
    panel->Evt_RebindKey(ControlAction::RightHold);
    Step();
    EXPECT_EQ(KeyCaption(ControlAction::RightHold), "…");
    Press(KeyCode::F11); // kept for full screen: ignored, still waiting
    EXPECT_TRUE(panel->capturing());
    Press(KeyCode::K);
    EXPECT_FALSE(panel->capturing());
    EXPECT_EQ(KeyCaption(ControlAction::RightHold), "K");
    EXPECT_EQ(ControlBindings::Current().Key(ControlAction::RightHold), KeyCode::K);

    prefs.Reopen();
    // Drops the bindings held in memory, so the K read next has to come from the store.
    ControlBindings::Unload();
    EXPECT_EQ(ControlBindings::Current().Key(ControlAction::RightHold), KeyCode::K);
}

TEST_F(Page, EscapeCancelsACaptureAndThePadCaptureTakesPadButtons) {
    panel->Evt_RebindKey(ControlAction::LeftUp);
    Step();
    Press(KeyCode::Escape);
    EXPECT_FALSE(panel->capturing());
    EXPECT_EQ(KeyCaption(ControlAction::LeftUp), "W");

    Input::InjectPadConnected(0, true);
    panel->Evt_RebindPad(ControlAction::LeftUp);
    Step();
    Press(KeyCode::Q); // keys do not end a pad capture
    EXPECT_TRUE(panel->capturing());
    Input::InjectPadButton(0, PadButton::X, true);
    Step();
    EXPECT_FALSE(panel->capturing());
    EXPECT_EQ(ControlBindings::Current().Pad(ControlAction::LeftUp), PadButton::X);
    // Key and pad bindings of one action are separate: LeftUp ends with pad button X and still has
    // W as its key.
    EXPECT_EQ(ControlBindings::Current().Key(ControlAction::LeftUp), KeyCode::W);
}

TEST_F(Page, ThePressThatOpensTheCaptureIsNotTheNewBinding) {
    // The capture opens from a key press handled earlier in the same frame (Enter on the button).
    auto* opener = GameObject::Create("Opener")->AddComponent<Testing::Recorder>(&log);
    // GetKeyDown(Return) is still true in the frame where this opens the capture. A capture that
    // accepted keys at once would bind Return; instead it must still be waiting after both frames
    // of Press, with LeftDown still on S.
    opener->onUpdate = [this] {
        if (Input::GetKeyDown(KeyCode::Return)) panel->Evt_RebindKey(ControlAction::LeftDown);
    };
    Step();
    Press(KeyCode::Return);
    ASSERT_TRUE(panel->capturing());
    EXPECT_EQ(ControlBindings::Current().Key(ControlAction::LeftDown), KeyCode::S);
}

TEST_F(Page, OneHandAndResetAreStoredAtOnce) {
    panel->Evt_ToggleOneHand();
    // Load is compared here and after the reset, not Current, because a change made only in memory
    // must not pass.
    ASSERT_TRUE(ControlBindings::Load().oneHand);
    EXPECT_EQ(panel->m_OneHandCaption->text(), "One hand: on");
    ControlBindings b = ControlBindings::Current();
    b.BindKey(ControlAction::LeftUp, KeyCode::I);
    // Changes the shared bindings without going through the panel, so the reset has two things to
    // undo: one hand on, and LeftUp on I. Comparing with the full defaults covers both.
    ControlBindings::Current() = b;
    panel->Evt_ResetDefaults();
    EXPECT_EQ(ControlBindings::Load(), ControlBindings::Defaults());
    EXPECT_EQ(KeyCaption(ControlAction::LeftUp), "W");
}

TEST_F(Page, TheBackKeyCancelsACaptureFirstAndThenClosesThePage) {
    // The fixture built the panel before this manager existed, which is why the page has to be
    // switched off and on below.
    GameObject::Create("InputManager")->AddComponent<Corvane::Utils::Input::InputManager>();
    Step();
    panel->gameObject()->SetActive(false); // shown again: it registers with the manager that exists now
    panel->gameObject()->SetActive(true);
    int closed = 0;
    panel->OnClose.Add([&closed] { ++closed; });
    Step();
    panel->Evt_RebindKey(ControlAction::LeftUp);
    Step();
    // Two equal presses with different results: the first ends the capture and leaves closed at 0,
    // the second finds no capture and raises it to 1.
    Press(KeyCode::Escape);
    EXPECT_FALSE(panel->capturing());
    EXPECT_EQ(closed, 0) << "the press belonged to the capture";
    Press(KeyCode::Escape);
    EXPECT_EQ(closed, 1);
}
