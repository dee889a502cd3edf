// Back-key routing: priorities, blocking, registration while the walk runs, and the single manager.
#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"
#include <functional>
#include <string>
#include <vector>

namespace {

using Corvane::Utils::Input::IInputReceiver;
using Corvane::Utils::Input::InputManager;
using Corvane::Utils::Input::InputReceiverPriority;

// Checks which receivers the manager serves in a frame by the names they leave in a shared list. A
// Probe notes its name when it is asked for input, runs an optional hook that can change the
// registrations during the walk, and answers whether it consumed the press. SetUp steps once so
// that the manager has started; Frame then empties the list, steps a single frame and returns what
// was served. Probes are registered by pointer and live on the test's stack.
struct Probe : IInputReceiver {
    Probe(std::string n, std::vector<std::string>* l, bool c = true)
        : name(std::move(n)), log(l), consumes(c) {}
    bool ProcessInput() override {
        log->push_back(name);
        if (onInput) onInput();
        return consumes;
    }
    std::string name;
    std::vector<std::string>* log;
    bool consumes;
    std::function<void()> onInput;
};

class InputManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        manager = Engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        Step(); // the manager starts
        served.clear();
    }
    /// The receivers served in one frame.
    std::vector<std::string> Frame() {
        // Names from earlier frames are dropped first, and the list is returned by value, so a
        // later call can't change a result already taken.
        served.clear();
        Step();
        return served;
    }
    InputManager* manager = nullptr;
    std::vector<std::string> served;
};

using List = std::vector<std::string>;

// A row varies the screen's priority and the popup's two answers; the popup's priority and the
// screen's blocking flag are fixed in the loop.
struct RoutingCase {
    const char* what;
    int screenPriority;
    bool popupBlocking;
    bool popupConsumes;
    List expected;
};

TEST_F(InputManagerTest, ServesTheHighestPriorityAndLowerOnesOnlyWhenNothingAboveBlocksOrConsumes) {
    const RoutingCase cases[] = {
        {"blocking popup shuts the screen out", InputReceiverPriority::Default, true, false, {"popup"}},
        {"a popup that consumes shuts it out", InputReceiverPriority::Default, false, true, {"popup"}},
        {"a popup that neither lets it through",
         InputReceiverPriority::Default,
         false,
         false,
         {"popup", "screen"}},
        {"equal priorities are all served", InputReceiverPriority::Popup, true, true, {"popup", "screen"}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Probe screen("screen", &served), popup("popup", &served, c.popupConsumes);
        InputManager::Register(&screen, c.screenPriority, true);
        InputManager::Register(&popup, InputReceiverPriority::Popup, c.popupBlocking);
        List got = Frame();
        // Receivers of equal priority are compared without regard to their order. In the other
        // rows the order is part of the check, so those stay unsorted.
        if (c.screenPriority == InputReceiverPriority::Popup) std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
        // Both probes end with this pass of the loop, so they must leave the manager before the
        // next case steps a frame.
        InputManager::Deregister(&screen);
        InputManager::Deregister(&popup);
    }
}

TEST_F(InputManagerTest, AnOverlayThatClosesItselfOnThePressKeepsTheScreenFromActingOnIt) {
    // The screen is the lower receiver here. It must stay unserved in the first frame even though
    // the overlay above it is no longer registered once its hook has run.
    Probe screen("screen", &served, false), overlay("overlay", &served);
    overlay.onInput = [&] { InputManager::Deregister(&overlay); };
    InputManager::Register(&screen, InputReceiverPriority::Default, true);
    InputManager::Register(&overlay, InputReceiverPriority::Popup, true);
    EXPECT_EQ(Frame(), List{"overlay"});
    EXPECT_EQ(Frame(), List{"screen"});
}

TEST_F(InputManagerTest, AnOverlayOpenedOnThePressIsFirstServedInTheNextFrame) {
    Probe screen("screen", &served), overlay("overlay", &served);
    // The hook runs in the middle of the walk. The overlay outranks the screen but must wait a
    // frame; after that it blocks the screen, so the hook doesn't run again.
    screen.onInput = [&] { InputManager::Register(&overlay, InputReceiverPriority::Popup, true); };
    InputManager::Register(&screen, InputReceiverPriority::Default, true);
    EXPECT_EQ(Frame(), List{"screen"});
    EXPECT_EQ(Frame(), List{"overlay"});
}

TEST_F(InputManagerTest, RegisteringAgainKeepsOneEntryWithTheNewerPriority) {
    Probe a("a", &served), b("b", &served);
    InputManager::Register(&a, InputReceiverPriority::Popup, true);
    // b sits one above Default, so it is served alone only if the second registration really
    // lowered a from Popup to Default.
    InputManager::Register(&b, InputReceiverPriority::Default + 1, true);
    InputManager::Register(&a, InputReceiverPriority::Default, true);
    EXPECT_EQ(manager->RegistrationCount(), 2u);
    EXPECT_EQ(Frame(), List{"b"});
    InputManager::Deregister(&b);
    // Deregistering an unknown receiver must leave a's entry untouched, which the next frame
    // shows.
    InputManager::Deregister(&b); // a second time finds nothing
    EXPECT_EQ(Frame(), List{"a"});
}

TEST_F(InputManagerTest, WithoutReceiversOrWithoutAManagerNothingHappens) {
    EXPECT_TRUE(Frame().empty());
    Engine::Object::Destroy(manager->gameObject());
    // The destroyed manager is gone after this step, and Instance() gives null rather than the old
    // pointer.
    Step();
    EXPECT_EQ(InputManager::Instance(), nullptr);
    Probe late("late", &served);
    // With no manager alive the registration is dropped, not kept for the manager created next.
    InputManager::Register(&late, InputReceiverPriority::Default, true); // ignored
    Engine::GameObject::Create("Again")->AddComponent<InputManager>();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputManagerTest, ASecondManagerLogsAnErrorAndRemovesItself) {
    // Capturing begins before the second manager exists, so its error is counted whether it is
    // logged on creation or during the step.
    Engine::LogCapture log;
    Engine::GameObject::Create("Second")->AddComponent<InputManager>();
    Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "InputManager.Instance already exists"), 1);
    EXPECT_EQ(InputManager::Instance(), manager);
}

} // namespace
