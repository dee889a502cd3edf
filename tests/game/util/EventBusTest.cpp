/*
 * Checks how events and callbacks travel between game objects: through the static event manager,
 * through timed routines, and through the two relay components. Handlers write to a list or a
 * counter, so a test sees both whether a call came and in what order. The event manager's
 * subscriptions outlive a test, so the bus tests reset it on both sides. The timing and relay
 * tests need a running engine instead, and the timing one steps its frames by hand.
 */
#include "engine/base/Time.h"
#include "support/EngineFixture.h"
#include "util/AnimationEventRelay.h"
#include "util/EventManager.h"
#include "util/TimedRoutines.h"
#include "util/TriggerRelay.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {
struct Ping : Utils::IEvent {
    int n = 0;
};
struct Pong : Utils::IEvent {};
struct DerivedPing : Ping {};

class EventBus : public ::testing::Test {
protected:
    // Starts without handlers left by other tests in the same program. The reset afterwards
    // matters as much, because the handlers capture locals of the test by reference.
    void SetUp() override { Utils::EventManager::Reset(); }
    void TearDown() override { Utils::EventManager::Reset(); }
};
} // namespace

TEST_F(EventBus, SameHandlerTwiceIsCalledOnceAndHandlersRunInOrder) {
    Strings calls;
    Utils::EventDelegate<Ping> first([&](const Ping& p) { calls.push_back("first " + std::to_string(p.n)); });
    Utils::EventDelegate<Ping> second([&](const Ping&) { calls.push_back("second"); });
    Utils::EventManager::Subscribe(first);
    Utils::EventManager::Subscribe(second);
    // A repeat subscription must neither add a second call nor move the handler to the end, so the
    // order stays "first 4", "second".
    Utils::EventManager::Subscribe(first);
    Ping p;
    p.n = 4;
    Utils::EventManager::Raise(p);
    EXPECT_EQ(calls, (Strings{"first 4", "second"}));
    calls.clear();
    // One Unsubscribe is enough, even though the handler was subscribed twice.
    Utils::EventManager::Unsubscribe(first);
    Utils::EventManager::Raise(p);
    EXPECT_EQ(calls, (Strings{"second"}));
}

TEST_F(EventBus, OnlyTheExactClassIsDelivered) {
    int pings = 0;
    Utils::EventDelegate<Ping> h([&](const Ping&) { ++pings; });
    Utils::EventManager::Subscribe(h);
    Utils::EventManager::Raise(Pong{});        // no subscribers: nothing happens
    Utils::EventManager::Raise(DerivedPing{}); // a chain for a base class is not consulted
    EXPECT_EQ(pings, 0);
    // Proves that the handler was subscribed all along, so the zero above comes from the class
    // check.
    Utils::EventManager::Raise(Ping{});
    EXPECT_EQ(pings, 1);
}

TEST_F(EventBus, HandlerSubscribedDuringARaiseWaitsForTheNextOne) {
    int late = 0;
    Utils::EventDelegate<Ping> lateHandler([&](const Ping&) { ++late; });
    // Runs on both raises and so subscribes the late handler twice. As a repeat counts once,
    // `late` ends at 1, not 2.
    Utils::EventDelegate<Ping> subscriber([&](const Ping&) { Utils::EventManager::Subscribe(lateHandler); });
    Utils::EventManager::Subscribe(subscriber);
    Utils::EventManager::Raise(Ping{});
    EXPECT_EQ(late, 0);
    Utils::EventManager::Raise(Ping{});
    EXPECT_EQ(late, 1);
}

class Relays : public Testing::EngineTest {};

TEST_F(Relays, DelayedCallbacksFollowTheirClocks) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    Strings calls;
    host->StartRoutine(TimedRoutines::DelayedCallback(0.0f, [&] { calls.push_back("now"); }));
    EXPECT_EQ(calls, (Strings{"now"})) << "a zero delay calls back in the first step";
    host->StartRoutine(TimedRoutines::DelayedCallback(0.1f, [&] { calls.push_back("game"); }));
    host->StartRoutine(TimedRoutines::DelayedCallbackUnscaledTime(0.1f, [&] { calls.push_back("real"); }));
    // Stops the game clock only. Twelve frames must outlast the 0.1 s delay (at sixty frames a
    // second they make 0.2 s), so the unscaled callback fires while the scaled one waits.
    Time::SetTimeScale(0.0f);
    Step(12);
    EXPECT_EQ(calls, (Strings{"now", "real"}));
    Time::SetTimeScale(1.0f);
    Step(12);
    EXPECT_EQ(calls, (Strings{"now", "real", "game"}));
}

TEST_F(Relays, AnimationEventRelayRaisesFromNamedEvents) {
    GameObject* g = GameObject::Create("animated");
    auto* relay = g->AddComponent<AnimationEventRelay>();
    Strings calls;
    relay->OnAnimationComplete.Add([&] { calls.push_back("complete"); });
    relay->OnAnimationLabel.Add([&](const std::string& l) { calls.push_back("label " + l); });
    // The methods are found by name, as a string, so renaming one in the relay breaks the call
    // without a compile error.
    g->SendMessage("TriggerAnimationComplete");
    g->SendMessage("TriggerAnimationLabel", MessageArg("Closed"));
    EXPECT_EQ(calls, (Strings{"complete", "label Closed"}));
}

TEST_F(Relays, TriggerRelayForwardsToTheTargetOnly) {
    // Sits on a different object from the relay, so its counts can come only from forwarding. It
    // ignores the collider, which is why null will do below.
    struct Counter : Component {
        int enters = 0, exits = 0;
        void OnTriggerEnter2D(Collider2D*) override { ++enters; }
        void OnTriggerExit2D(Collider2D*) override { ++exits; }
    };
    GameObject* target = GameObject::Create("target");
    auto* counter = target->AddComponent<Counter>();
    auto* relay = GameObject::Create("sensor")->AddComponent<TriggerRelay>();
    relay->OnTriggerEnter2D(nullptr); // no target: ignored
    EXPECT_EQ(counter->enters, 0);
    relay->m_Target = target;
    relay->OnTriggerEnter2D(nullptr);
    relay->OnTriggerExit2D(nullptr);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 1);
}
