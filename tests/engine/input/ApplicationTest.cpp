// Focus, pause and quit reach every component in the order a phone gives them (focus loss before quit,
// before the suspension), going to the background is handled inside SDL's event filter, and only web
// addresses are opened.
#include "engine/input/Application.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <thread>

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

/// Records focus and pause notifications, and whether the run was already stopping at the time.
class AppRecorder : public Component {
public:
    // The recorder doesn't own the log; it points at the fixture's list, which both recorders
    // append to, so their entries interleave in delivery order.
    explicit AppRecorder(Strings* log) : mLog(log) {}
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "focus:true" : "focus:false"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause:true" : "pause:false"); }

private:
    // The suffix is how the tests prove order: a notification delivered once the run is stopping
    // is logged as "focus:false(after quit)", which no longer equals the plain text they expect.
    void Note(std::string what) {
        if (Runtime::current()->quitRequested()) what += "(after quit)";
        mLog->push_back(std::move(what));
    }
    Strings* mLog;
};

// The fixture keeps two records: log gets an entry from each recorder component, events gets one
// from the Application signals. One focus loss therefore reads as two entries in log and one in
// events.
class AppTest : public Testing::EngineTest {
protected:
    Strings log;
    Strings events;
    // Two objects carry a recorder, so a notification that reached only the first component would
    // show up as a missing entry.
    void SetUp() override {
        GameObject::Create("a")->AddComponent<AppRecorder>(&log);
        GameObject::Create("b")->AddComponent<AppRecorder>(&log);
        Application::focusChanged() += [this](bool f) { events.push_back(f ? "focused" : "unfocused"); };
        Application::pauseChanged() += [this](bool p) { events.push_back(p ? "paused" : "resumed"); };
    }
};

// Both focus entries must lack the "(after quit)" suffix, so the focus loss has to go out before
// the quit request is set. The second Quit and the injected focus gain then have to leave the log
// at its two entries.
TEST_F(AppTest, QuitLosesFocusFirstAndOnlyOnce) {
    Step();
    Application::Quit();
    EXPECT_EQ(log, (Strings{"focus:false", "focus:false"}));
    EXPECT_EQ(events, (Strings{"unfocused"}));
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_FALSE(Application::isFocused());
    Application::Quit();
    Input::Inject(InputEvent::Focus(true));
    EXPECT_EQ(log.size(), 2u) << "nothing more is delivered once the run is stopping";
    EXPECT_EQ(runtime.GetSystem<InputSystem>().quitReason(), "quit") << "the game asked";
}

// The repeated focus loss is dropped because the state doesn't change, and Quit then finds focus
// already gone. The two entries are one per recorder, both from the first injection.
TEST_F(AppTest, QuitWhileUnfocusedDoesNotRepeatTheFocusLoss) {
    Input::Inject(InputEvent::Focus(false));
    Input::Inject(InputEvent::Focus(false));
    Application::Quit();
    EXPECT_EQ(log, (Strings{"focus:false", "focus:false"}));
    EXPECT_TRUE(runtime.quitRequested());
}

// Pausing leaves isFocused true, as neither state is derived from the other. Four injected or
// repeated pause events boil down to two changes, and two changes times two recorders give the
// four log entries.
TEST_F(AppTest, PauseAndFocusAreIndependentAndDeduplicated) {
    Input::Inject(InputEvent::Pause(true));
    Input::Inject(InputEvent::Pause(true));
    EXPECT_TRUE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    Input::Inject(InputEvent::Pause(false));
    EXPECT_EQ(log, (Strings{"pause:true", "pause:true", "pause:false", "pause:false"}));
    EXPECT_EQ(events, (Strings{"paused", "resumed"}));
}

// SDL's queue with the backend installed, as with an open window.
class AppSdlTest : public AppTest {
protected:
    // SDL's event subsystem has to be up before the backend is installed on it. No video or window
    // is started, as the tests push the events themselves.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SdlInput::Install();
        AppTest::SetUp();
    }
    // Teardown runs in the reverse order of the setup, so the backend is removed while the event
    // subsystem still exists.
    void TearDown() override {
        SdlInput::Uninstall();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // SDL_PushEvent runs the event filter on the calling thread before queueing, so whatever the
    // filter handles has already happened when Push returns. What the filter lets through stays
    // queued until a Step polls it. The windowEvent argument matters only for SDL_WINDOWEVENT.
    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};

// The close and the quit event are polled in the same frame, yet each recorder hears a single
// focus loss, without the after-quit suffix. The reason is "window" here, where a call to
// Application::Quit gives "quit".
TEST_F(AppSdlTest, ClosingTheWindowLosesFocusBeforeTheQuit) {
    Step();
    Input::InjectTouchDown(0, {10, 10});
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    Push(SDL_QUIT);
    EXPECT_TRUE(log.empty()) << "window events wait for the frame's poll";
    Step();
    EXPECT_EQ(log, (Strings{"focus:false", "focus:false"}));
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(runtime.GetSystem<InputSystem>().quitReason(), "window");
}

// No Step runs between the pushes, so all four changes come from the filter itself. Going out is
// focus loss and then pause; coming back mirrors it, resume and then focus. Four changes for two
// recorders make the eight entries, and the last Step must not add to them.
TEST_F(AppSdlTest, GoingToTheBackgroundIsDeliveredInsideTheFilter) {
    Step();
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(log, (Strings{"focus:false", "focus:false", "pause:true", "pause:true"}))
        << "before any frame runs, as the system may suspend us right after";
    SDL_Event left{};
    EXPECT_EQ(SDL_PollEvent(&left), 0) << "the filter took the event";
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(events, (Strings{"unfocused", "paused", "resumed", "focused"}));
    Step();
    EXPECT_EQ(log.size(), 8u) << "the frame delivers nothing twice";
}

// The filter runs on the thread that pushes, and components must not be called from there. Joining
// first makes sure the push is complete, so the empty log shows the event was held back rather
// than still under way.
TEST_F(AppSdlTest, BackgroundEventFromAnotherThreadWaitsForTheMainThread) {
    std::thread other([] { Push(SDL_APP_WILLENTERBACKGROUND); });
    other.join();
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(events, (Strings{"unfocused", "paused"}));
}

// The first Step lets the key press be seen in a frame of its own. Losing focus then reports the
// key as released, and regaining focus doesn't restore it: the key counts as up until a new press
// arrives.
TEST_F(AppSdlTest, WindowFocusLossReleasesHeldInput) {
    Input::InjectKey(KeyCode::Space, true);
    Step();
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    EXPECT_EQ(events, (Strings{"unfocused"}));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(events, (Strings{"unfocused", "focused"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

struct UrlCase {
    const char* url;
    bool openable;
};

class OpenableUrl : public ::testing::TestWithParam<UrlCase> {};

// These cases use no engine fixture, so IsOpenableUrl has to work without a runtime.
TEST_P(OpenableUrl, OnlyWebAddressesWithAHost) {
    EXPECT_EQ(Application::IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableUrl,
    ::testing::Values(UrlCase{"https://example.org/privacy?lang=en", true},
                      UrlCase{"http://example.org", true}, UrlCase{"HTTPS://Example.org/", true},
                      UrlCase{"http://127.0.0.1:8080/#top", true}, UrlCase{"", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https:example.org", false}, UrlCase{"ftp://example.org", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"mailto:someone@example.org", false}, UrlCase{" https://example.org", false},
                      UrlCase{"https://example.org/a b", false},
                      UrlCase{"https://example.org/\n--flag", false},
                      UrlCase{"httpsx://example.org", false}));

// The opener stands in for the system's browser and records what it is handed. A refused address
// must never get that far: OpenURL returns false and logs a single error.
TEST_F(AppTest, OpenUrlHandsOnlyWebAddressesToTheOpener) {
    Strings opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(Application::OpenURL("file:///home/player/.ssh/id_rsa"));
    EXPECT_EQ(opened, (Strings{"https://example.org/privacy"}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "OpenURL refused"), 1);
}

// With no opener set, OpenURL returns false for a valid address too, but logs no error. The log,
// not the return value, tells a refused address from a run that can't open one.
TEST_F(AppTest, HeadlessRunsOpenNothing) {
    LogCapture capture;
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

} // namespace
