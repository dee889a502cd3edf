// The screen's size in headless runs and with a real (offscreen) window, the full-screen keys, and the
// SDL backend end to end through an open window.
#include "engine/input/Screen.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/video/Window.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

using ScreenTest = Testing::EngineTest;

// Both refused calls carry one bad value, a zero width and then a zero dpi, and each is dropped
// whole: the second one's valid 800 x 600 must not be taken over either. The capture starts after
// the accepted call, so the count of two belongs to the refused ones alone.
TEST_F(ScreenTest, HeadlessResolutionIsSetPerRunAndBadSizesAreRefused) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
    Screen::SetHeadlessResolution(1080, 1920, 440.0f);
    LogCapture capture;
    Screen::SetHeadlessResolution(0, 600);
    Screen::SetHeadlessResolution(800, 600, 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Screen: refused"), 2);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), 440.0f);
}

struct ToggleCase {
    const char* name;
    std::vector<InputEvent> held;    ///< applied in the frame before
    std::vector<InputEvent> pressed; ///< applied in the frame that is checked
    bool toggles;
};

class FullscreenKeys : public ::testing::TestWithParam<ToggleCase> {};

// Each NewFrame turns the events added before it into that frame's state. The held keys therefore
// count as pressed one frame earlier, and only the second batch is new when the toggle is asked
// for.
TEST_P(FullscreenKeys, ToggleOnF11OrAltEnter) {
    InputState state;
    for (const InputEvent& e : GetParam().held)
        state.AddEvent(e);
    state.NewFrame();
    for (const InputEvent& e : GetParam().pressed)
        state.AddEvent(e);
    state.NewFrame();
    EXPECT_EQ(InputSystem::WantsFullscreenToggle(state), GetParam().toggles);
}

using E = InputEvent;
// The press of F11 or Enter has to be new in the checked frame, while Alt need only be down. Enter
// held first and Alt added later gives no toggle, and neither does an F11 that merely stays down.
INSTANTIATE_TEST_SUITE_P(
    Keys, FullscreenKeys,
    ::testing::Values(
        ToggleCase{"F11", {}, {E::Key(KeyCode::F11, true)}, true},
        ToggleCase{"AltEnter", {E::Key(KeyCode::LeftAlt, true)}, {E::Key(KeyCode::Return, true)}, true},
        ToggleCase{"RightAltKeypadEnter",
                   {E::Key(KeyCode::RightAlt, true)},
                   {E::Key(KeyCode::KeypadEnter, true)},
                   true},
        ToggleCase{"EnterAlone", {}, {E::Key(KeyCode::Return, true)}, false},
        ToggleCase{"AltAlone", {}, {E::Key(KeyCode::LeftAlt, true)}, false},
        ToggleCase{
            "EnterHeldThenAlt", {E::Key(KeyCode::Return, true)}, {E::Key(KeyCode::LeftAlt, true)}, false},
        ToggleCase{"F11Held", {E::Key(KeyCode::F11, true)}, {}, false}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

class WindowedInput : public Testing::EngineTest {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        settings.offscreen = true;
        ASSERT_TRUE(Window::Open(settings)) << Window::lastError();
    }
    void TearDown() override { Window::Close(); }
};

TEST_F(WindowedInput, ScreenIsTheWindowAndSdlEventsArriveInTheNextFrame) {
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    EXPECT_GT(Screen::dpi(), 0.0f);
    SDL_Event e{};
    // SDL gives finger positions as fractions from the top left. On 320 x 240 the quarter point is
    // x = 0.25 * 320 = 80 and, turned to count from the bottom, y = (1 - 0.25) * 240 = 180.
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's finger 42 shows up as the small id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{80, 180}));
}

TEST_F(WindowedInput, F11TogglesFullScreen) {
    ASSERT_FALSE(Screen::fullScreen());
    Input::InjectKey(KeyCode::F11, true);
    Step();
    EXPECT_TRUE(Screen::fullScreen());
    // The key is still down from the first toggle, so it must be released before a second press
    // counts as new. Both are injected at once, and two frames are stepped before the result is
    // read.
    Input::InjectKey(KeyCode::F11, false);
    Input::InjectKey(KeyCode::F11, true);
    Step(2);
    EXPECT_FALSE(Screen::fullScreen());
}

} // namespace
