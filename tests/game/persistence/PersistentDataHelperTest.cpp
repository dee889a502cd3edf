// The pause/focus relay: created on demand on a persistent object, forwards both notifications, one
// live instance, and a fresh relay (without the old handlers) after the old one is destroyed.
#include "persistence/PersistentDataHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using Corvane::Persistence::PersistentDataHelper;

using PersistentDataHelperTest = Testing::EngineTest;

// Exercises a relay component that hands the runtime's pause and focus notifications to
// subscribers. The tests reach it through Instance(), which makes one when there is none. Messages
// are sent through the fixture's runtime and the handlers' results are compared with what was
// sent. Where something is destroyed, Step() runs before the outcome is checked.
TEST_F(PersistentDataHelperTest, CreatedOnDemandOnAnObjectThatSurvivesSceneLoads) {
    PersistentDataHelper* relay = PersistentDataHelper::Instance();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(PersistentDataHelper::Instance(), relay);
    EXPECT_EQ(relay->gameObject()->name(), "PersistentDataHelper");
    EXPECT_EQ(relay->gameObject()->scene(), Engine::SceneManager::persistentScene());
}

TEST_F(PersistentDataHelperTest, ForwardsPauseAndFocusWithTheSameValue) {
    std::vector<std::string> seen;
    PersistentDataHelper* relay = PersistentDataHelper::Instance();
    // Both handlers append to one vector, so the final comparison also pins the order across the
    // two events, and an inverted flag would show up as the wrong word.
    relay->OnApplicationFocusEvent.Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    relay->OnApplicationPauseEvent.Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    runtime.SendApplicationFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(PersistentDataHelperTest, ASecondRelayRemovesItself) {
    PersistentDataHelper* relay = PersistentDataHelper::Instance();
    auto* other = Engine::GameObject::Create("Other");
    auto* second = other->AddComponent<PersistentDataHelper>();
    // The duplicate is already marked for destruction when AddComponent returns, but it is looked
    // up on its host object after the frame step, when the lookup gives null.
    EXPECT_TRUE(second->IsDestroying());
    Step();
    EXPECT_EQ(other->GetComponent<PersistentDataHelper>(), nullptr);
    EXPECT_EQ(PersistentDataHelper::Instance(), relay);
}

TEST_F(PersistentDataHelperTest, DestroyedRelayIsReplacedWithoutItsHandlers) {
    PersistentDataHelper* relay = PersistentDataHelper::Instance();
    int oldCalls = 0;
    relay->OnApplicationFocusEvent.Add([&](bool) { ++oldCalls; });
    Engine::Object::Destroy(relay->gameObject());
    Step();
    PersistentDataHelper* fresh = PersistentDataHelper::Instance();
    ASSERT_NE(fresh, nullptr);
    // The handler that captured oldCalls must not move over to the new relay, so the fresh event
    // starts with no subscribers.
    EXPECT_EQ(fresh->OnApplicationFocusEvent.Count(), 0u);
    int newCalls = 0;
    fresh->OnApplicationFocusEvent.Add([&](bool) { ++newCalls; });
    runtime.SendApplicationFocus(false);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}
