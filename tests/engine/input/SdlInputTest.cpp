// The SDL backend: synthesized SDL events translate into neutral events (pixels from the bottom-left on
// a high-density window, small finger ids, dropped duplicates), and event sequences pushed through
// SDL's real queue become the input state of each frame.
#include "engine/input/SdlInput.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestSupport.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Positions are fractions of the window from its top left, as SDL sends them. The default finger 7
// on device 1 is the one SdlTranslate puts down first, so a case that names no finger refers to a
// known touch.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Passing SDL_TOUCH_MOUSEID as the mouse marks a motion that SDL made up from a touch; the default
// 0 stands for a real mouse.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    return e;
}

// The key symbol and the scancode are set apart from each other, so a case can leave one of them
// unknown. A repeat other than 0 marks the events SDL sends while a key stays held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scan = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.repeat = repeat;
    return e;
}

SDL_Event PadButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// SDL stores the kind of window event in a single byte, hence the cast from the enum.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Writes the events as one line of text, so that a whole translation is compared with a single
// string and a mismatch is readable. No events give an empty string, which is how the cases state
// that an event is dropped.
std::string Describe(const std::vector<InputEvent>& events) {
    // Indexed by the number of the InputEventType, so the order here must follow that enum. A type
    // added in its middle would shift the names after it.
    static const char* const names[] = {"TouchDown", "TouchMove",  "TouchUp", "MouseButton",
                                        "MouseMove", "MouseWheel", "Key",     "PadButton",
                                        "Focus",     "Pause",      "Quit"};
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += " ";
        out += names[static_cast<int>(e.type)];
        switch (e.type) {
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            out += fmt::format(":{}@{:g},{:g}", e.code, e.position.x, e.position.y);
            break;
        case InputEventType::MouseMove:
        case InputEventType::MouseWheel: // + 0 shows a negated zero as 0
            out += fmt::format("@{:g},{:g}", e.position.x + 0.0f, e.position.y + 0.0f);
            break;
        case InputEventType::MouseButton:
        case InputEventType::PadButton:
            out += fmt::format(":{}:{}", e.code, e.down ? "down" : "up");
            break;
        case InputEventType::Key:
            out += fmt::format(":{}:{}", KeyCodeName(static_cast<KeyCode>(e.code)), e.down ? "down" : "up");
            break;
        // These two carry their yes or no in the same flag that tells down from up for keys and
        // buttons.
        case InputEventType::Focus:
        case InputEventType::Pause:
            out += e.down ? ":true" : ":false";
            break;
        case InputEventType::Quit:
            break;
        }
    }
    return out;
}

struct TranslateCase {
    const char* name;
    SDL_Event event;
    // The text Describe must give for the event, or an empty string when nothing may come out.
    const char* expected;
};

class SdlTranslate : public ::testing::TestWithParam<TranslateCase> {};

// A window of 640 x 360 points drawn at 1280 x 720 pixels.
const SdlInput::Metrics HIGH_DENSITY{640, 360, 1280, 720};

// Every case gets its own SdlInput, so finger ids start from 0 again. Finger 7 takes id 0 in the
// set-up, which is why a new finger 8 is expected as id 1.
TEST_P(SdlTranslate, GivesTheNeutralEvents) {
    SdlInput sdl;
    std::vector<InputEvent> out;
    // A finger that is already down, so moves and lifts of finger 7 are known.
    sdl.Translate(Finger(SDL_FINGERDOWN, 0.5f, 0.5f), HIGH_DENSITY, out);
    // Translate is handed the same vector again, so the event of the set-up finger is removed
    // first and only the case's own events are compared.
    out.clear();
    sdl.Translate(GetParam().event, HIGH_DENSITY, out);
    EXPECT_EQ(Describe(out), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlTranslate,
    ::testing::Values(
        TranslateCase{"FingerMoveInPixelsFromBottomLeft", Finger(SDL_FINGERMOTION, 0.25f, 0.25f),
                      "TouchMove:0@320,540"},
        TranslateCase{"FingerUp", Finger(SDL_FINGERUP, 1.0f, 1.0f), "TouchUp:0@1280,0"},
        TranslateCase{"NewFingerTakesTheNextId", Finger(SDL_FINGERDOWN, 0, 0, 8), "TouchDown:1@0,720"},
        TranslateCase{"UnknownFingerMoveIsDropped", Finger(SDL_FINGERMOTION, 0.1f, 0.1f, 99), ""},
        TranslateCase{"TouchMadeUpFromTheMouseIsDropped",
                      Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID), ""},
        TranslateCase{"MouseMoveAtPixelCentre", MouseMotion(10, 20), "MouseMove@21,679"},
        TranslateCase{"MouseMoveMadeUpFromATouchIsDropped", MouseMotion(10, 20, SDL_TOUCH_MOUSEID), ""},
        TranslateCase{"RightButtonIsButtonOneAtItsPosition",
                      MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 359),
                      "MouseMove@1,1 MouseButton:1:down"},
        TranslateCase{"MiddleButtonUp", MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 0),
                      "MouseMove@1,719 MouseButton:2:up"},
        TranslateCase{"ClickMadeUpFromATouchIsDropped",
                      MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), ""},
        TranslateCase{"WheelUp", Wheel(1.5f), "MouseWheel@0,1.5"},
        TranslateCase{"FlippedWheelIsTurnedBack", Wheel(1.0f, SDL_MOUSEWHEEL_FLIPPED), "MouseWheel@0,-1"},
        TranslateCase{"Escape", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), "Key:Escape:down"},
        TranslateCase{"PhoneBackKeyIsEscape", KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),
                      "Key:Escape:down"},
        TranslateCase{"PhoneBackKeyByScancodeAlone", KeyEvent(SDL_KEYUP, SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK),
                      "Key:Escape:up"},
        TranslateCase{"KeyRepeatIsDropped", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1), ""},
        TranslateCase{"Letter", KeyEvent(SDL_KEYUP, SDLK_q), "Key:Q:up"},
        TranslateCase{"Digit", KeyEvent(SDL_KEYDOWN, SDLK_7), "Key:Alpha7:down"},
        TranslateCase{"F11", KeyEvent(SDL_KEYDOWN, SDLK_F11), "Key:F11:down"},
        TranslateCase{"UnmappedKeyIsDropped", KeyEvent(SDL_KEYDOWN, SDLK_F13), ""},
        TranslateCase{"PadButtonA", PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                      "PadButton:0:down"},
        TranslateCase{"PadDPadLeftUp",
                      PadButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                      "PadButton:13:up"},
        TranslateCase{"WindowFocusLost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), "Focus:false"},
        TranslateCase{"WindowFocusGained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), "Focus:true"},
        TranslateCase{"Minimized", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), "Pause:true"},
        TranslateCase{"WindowClose", WindowEvent(SDL_WINDOWEVENT_CLOSE), "Quit"},
        TranslateCase{"Quit", Plain(SDL_QUIT), "Quit"},
        TranslateCase{"Terminating", Plain(SDL_APP_TERMINATING), "Quit"},
        TranslateCase{"IntoTheBackground", Plain(SDL_APP_WILLENTERBACKGROUND), "Focus:false Pause:true"},
        TranslateCase{"BackToTheForeground", Plain(SDL_APP_DIDENTERFOREGROUND), "Pause:false Focus:true"}),
    [](const ::testing::TestParamInfo<TranslateCase>& info) { return info.param.name; });

// The lowest free id is handed out, so lifting id 0 while 1 and 2 are down makes the next finger 0
// and not 3. Losing the focus empties the table: later moves of a forgotten finger are dropped
// until it comes down anew.
TEST(SdlInput, FingerIdsAreTheLowestFreeAndForgottenOnFocusLoss) {
    SdlInput sdl;
    std::vector<InputEvent> out;
    // Clears the vector before each event, so every returned text describes that one event, while
    // the finger table in sdl lives on from call to call.
    auto feed = [&](const SDL_Event& e) {
        out.clear();
        sdl.Translate(e, HIGH_DENSITY, out);
        return Describe(out);
    };
    EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 0, 0, 1001)), "TouchDown:0@0,720");
    EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 0, 0, 1002)), "TouchDown:1@0,720");
    // A finger is known by its device and its number together. Number 1001 on device 2 is a third
    // finger here and must not be mixed up with 1001 on device 1.
    EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 0, 0, 1001, 2)), "TouchDown:2@0,720")
        << "same finger, other device";
    EXPECT_EQ(feed(Finger(SDL_FINGERUP, 0, 0, 1001)), "TouchUp:0@0,720");
    EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 0, 0, 1003)), "TouchDown:0@0,720");
    // Finger 1002 keeps id 1 although the fingers around it came and went; an id stays with its
    // finger until the lift.
    EXPECT_EQ(feed(Finger(SDL_FINGERMOTION, 0, 0, 1002)), "TouchMove:1@0,720");
    EXPECT_EQ(feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), "Focus:false");
    EXPECT_EQ(feed(Finger(SDL_FINGERMOTION, 0, 0, 1002)), "") << "the core cancelled these touches";
    // With the table emptied by the focus loss, numbering starts at 0 again, even though 1002 and
    // the finger on device 2 were never lifted.
    EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 0, 0, 1004)), "TouchDown:0@0,720");
}

// SDL's real event queue with the backend installed, stepped frame by frame (headless resolution, so
// one SDL point is one pixel).
class SdlQueue : public Testing::EngineTest {
protected:
    // The event subsystem has to be running before the backend is installed, and TearDown undoes
    // the two in the opposite order. A failed start ends the set-up before anything is installed.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SdlInput::Install();
        // Called for its effect alone; the returned system is not needed here.
        runtime.GetSystem<InputSystem>(); // polls from the first frame on, as an open window has it
    }
    void TearDown() override {
        SdlInput::Uninstall();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Pushes one frame's worth of events, steps the engine once and returns the resulting input
    // state as text. The list is taken by value because SDL_PushEvent wants a pointer to a
    // changeable event, while the cases themselves are const. A push returns 1 when the event was
    // queued; 0 would mean that a filter dropped it.
    std::string Frame(std::vector<SDL_Event> events) {
        for (SDL_Event& e : events)
            EXPECT_EQ(SDL_PushEvent(&e), 1);
        Step();
        return Testing::Describe(runtime.GetSystem<InputSystem>().state());
    }
};

struct SequenceCase {
    const char* name;
    // One inner list per frame, in the order the events are pushed. An empty list is a frame
    // without input, used to see that ended touches and released keys are gone.
    std::vector<std::vector<SDL_Event>> frames;
    // The state text after each frame, matched to the frames by index.
    std::vector<const char*> expected;
};

class SdlSequences : public SdlQueue, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SdlSequences, FramesShowTheEvents) {
    const SequenceCase& c = GetParam();
    // Checked first because the loop reads both lists with the same index.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    // The frames share one running engine, so each expected text also depends on the frames before
    // it. The frame number in the message tells where a sequence first went wrong.
    for (size_t i = 0; i < c.frames.size(); ++i)
        EXPECT_EQ(Frame(c.frames[i]), c.expected[i]) << "frame " << i;
}

// Positions here use the headless 1280 x 720: the mouse at (99, 619) is reported at its point's
// centre, x = 99.5 and y = 720 - 619.5 = 100.5. In TwoFingers the third finger takes the freed id
// 0 but is listed after T1, so the list follows the order of arrival and not the id. An ended
// touch is shown for one frame and then leaves. In BackKey a press and release pushed together
// spread over two frames, Down first and Up in the next, so a quick tap is not lost.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SdlSequences,
    ::testing::Values(
        SequenceCase{"TwoFingers",
                     {{Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 11)},
                      {Finger(SDL_FINGERDOWN, 0.75f, 0.25f, 22), Finger(SDL_FINGERMOTION, 0.25f, 0.75f, 11)},
                      {Finger(SDL_FINGERUP, 0.25f, 0.75f, 11)},
                      {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 33)},
                      {Finger(SDL_FINGERUP, 0.75f, 0.25f, 22)}},
                     {"T0:Began@320,360", "T0:Moved@320,180 T1:Began@960,540",
                      "T0:Ended@320,180 T1:Stationary@960,540", "T1:Stationary@960,540 T0:Began@640,360",
                      "T1:Ended@960,540 T0:Stationary@640,360"}},
        // SDL reports a touch also as a mouse click; only the touch counts, while the real mouse still works.
        SequenceCase{"MousePlusTouch",
                     {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f), MouseMotion(640, 360, SDL_TOUCH_MOUSEID),
                       MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360, SDL_TOUCH_MOUSEID)},
                      {MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 99, 619)},
                      {Finger(SDL_FINGERUP, 0.5f, 0.5f),
                       MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 640, 360, SDL_TOUCH_MOUSEID),
                       MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 99, 619)},
                      {}},
                     {"T0:Began@640,360", "T0:Stationary@640,360 M0:Down,Held@99.5,100.5",
                      "T0:Ended@640,360 M0:Up@99.5,100.5", ""}},
        SequenceCase{
            "BackKey",
            {{KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
             {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1)},
             {KeyEvent(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
             {KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),
              KeyEvent(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK)},
             {},
             {}},
            {"K:Escape:Down,Held", "K:Escape:Held", "K:Escape:Up", "K:Escape:Down,Held", "K:Escape:Up", ""}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

} // namespace
