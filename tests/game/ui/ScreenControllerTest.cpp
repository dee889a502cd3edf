// The menu's screen controller: the default screen, the animated hand-over, input only after the
// in-transition, the way back, and the refusal of a screen that does not exist.
#include "ui/screens/ScreenController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "support/EngineFixture.h"
#include <string>
#include <vector>

namespace {

using Plonkett::Screens::ScreenAbstract;
using Plonkett::Screens::ScreenController;
using Plonkett::Screens::ScreenType;

// Tests the screen controller on small probe screens that log each transition with its direction
// before passing it on to the base class. The probes reach the log through this pointer, which
// SetUp aims at the fixture's vector and TearDown clears only after the engine has gone, so a
// screen alive until then never meets a null log. Build creates one object per screen type and
// adds the controller last, with or without animations. The animated form lets a test look into
// the middle of a hand-over, the plain one completes it within the call.
std::vector<std::string>* sLog = nullptr;

class ProbeScreen : public ScreenAbstract {
public:
    explicit ProbeScreen(Plonkett::Screens::ScreenType type) : mType(type) {}
    Plonkett::Screens::ScreenType ScreenType() const override { return mType; }
    void TransitionIn(Plonkett::Screens::ScreenType prev, std::function<void()> done) override {
        // Logging comes before the base call because an unanimated transition can run its callback
        // at once and start the next one, which would otherwise be logged first.
        sLog->push_back(std::string(ToString(mType)) + " in from " + ToString(prev));
        ScreenAbstract::TransitionIn(prev, std::move(done));
    }
    void TransitionOut(Plonkett::Screens::ScreenType next, std::function<void()> done) override {
        sLog->push_back(std::string(ToString(mType)) + " out to " + ToString(next));
        ScreenAbstract::TransitionOut(next, std::move(done));
    }
    using ScreenAbstract::AcceptingInput;

private:
    Plonkett::Screens::ScreenType mType;
};

// At 60 frames a second this is about 6 frames each way, so a full hand-over takes about 12; the
// step counts in the tests follow from that.
constexpr float TRANSITION = 0.1f;

class ScreenControllerTest : public Testing::EngineTest {
protected:
    void SetUp() override { sLog = &log; }
    void TearDown() override {
        EngineTest::TearDown();
        sLog = nullptr;
    }

    /// A controller over screens of these types; `animated` gives each a 0.1 s transition each way.
    ScreenController* Build(std::vector<ScreenType> types, bool animated) {
        // Holds back the waking of the objects until Build returns, so the screens have their
        // animators set and the controller finds all of them in place.
        Engine::BuildScope scope;
        Engine::GameObject* root = Engine::GameObject::Create("Screens");
        for (ScreenType t : types) {
            Engine::GameObject* g = Engine::GameObject::Create(ToString(t), root);
            auto* screen = g->AddComponent<ProbeScreen>(t);
            if (animated) {
                auto controller = std::make_shared<Engine::AnimatorController>();
                // The event at the end of each clip is what reports the transition as finished;
                // without it the controller would wait on the old screen and the new one would
                // never take input.
                controller->AddState(
                    "TransitionIn",
                    Engine::Clips::FadeIn(TRANSITION, "x").EndEvent("TriggerCurrentTransitionCallback"));
                controller->AddState(
                    "TransitionOut",
                    Engine::Clips::FadeOut(TRANSITION, "x").EndEvent("TriggerCurrentTransitionCallback"));
                screen->m_Animator = g->AddComponent<Engine::Animator>();
                screen->m_Animator->SetController(controller);
            }
            screens[t] = screen;
        }
        return root->AddComponent<ScreenController>();
    }
    bool Active(ScreenType t) { return screens[t]->gameObject()->activeSelf(); }

    std::vector<std::string> log;
    std::map<ScreenType, ProbeScreen*> screens;
};

TEST_F(ScreenControllerTest, OpensOnLevelSelectWithNoScreenBeforeIt) {
    Build({ScreenType::Title, ScreenType::Settings, ScreenType::LevelSelect}, false);
    // No frame has been stepped, so the first screen is shown as part of building. LevelSelect
    // stands last in the list, which shows that it is not chosen by position.
    EXPECT_EQ(log, std::vector<std::string>{"LevelSelect in from None"});
    EXPECT_TRUE(Active(ScreenType::LevelSelect));
    EXPECT_FALSE(Active(ScreenType::Title));
    EXPECT_FALSE(Active(ScreenType::Settings));
    EXPECT_EQ(ScreenController::CurrentScreenName(), "LevelSelect");
}

TEST_F(ScreenControllerTest, TheOldScreenPlaysOutAndGoesBeforeTheNewOnePlaysInAndTakesInput) {
    ScreenController* c = Build({ScreenType::Settings, ScreenType::Credits, ScreenType::LevelSelect}, true);
    Step(12); // level select is in
    c->ShowScreen(ScreenType::Settings);
    Step(12);
    ASSERT_TRUE(screens[ScreenType::Settings]->AcceptingInput());
    // Drops the entries of the opening and the first switch, so the comparison below sees this
    // switch alone.
    log.clear();
    bool done = false;
    c->ShowScreen(ScreenType::Credits, [&] { done = true; });
    EXPECT_EQ(log, std::vector<std::string>{"Settings out to Credits"});
    EXPECT_FALSE(screens[ScreenType::Settings]->AcceptingInput());
    // No screen is current while the old one plays out, so callers must be ready for null.
    EXPECT_EQ(c->CurrentScreen(), nullptr);
    // Three frames are about half of the out-transition. The six after it make nine, past the end
    // of the out and into the in-transition, and the last eight make seventeen, past both.
    Step(3);
    EXPECT_TRUE(Active(ScreenType::Settings));
    EXPECT_FALSE(Active(ScreenType::Credits));
    Step(6); // past the out-transition
    EXPECT_FALSE(Active(ScreenType::Settings));
    EXPECT_TRUE(Active(ScreenType::Credits));
    EXPECT_EQ(log.back(), "Credits in from Settings");
    EXPECT_FALSE(screens[ScreenType::Credits]->AcceptingInput());
    EXPECT_FALSE(done);
    Step(8);
    EXPECT_TRUE(screens[ScreenType::Credits]->AcceptingInput());
    EXPECT_TRUE(done);
}

TEST_F(ScreenControllerTest, WithoutAnimationsTheSwitchAndItsCallbackHappenWithinTheCall) {
    ScreenController* c = Build({ScreenType::Settings, ScreenType::LevelSelect}, false);
    bool done = false;
    c->ShowScreen(ScreenType::Settings, [&] { done = true; });
    // There is no step before this check: without animators both transitions end inside
    // ShowScreen, and the callback runs before it returns.
    EXPECT_TRUE(done);
    EXPECT_TRUE(Active(ScreenType::Settings));
    EXPECT_FALSE(Active(ScreenType::LevelSelect));
    EXPECT_TRUE(screens[ScreenType::Settings]->AcceptingInput());
}

TEST_F(ScreenControllerTest, BackRetracesTheScreensShownAndStopsAtTheFirst) {
    ScreenController* c =
        Build({ScreenType::Title, ScreenType::Settings, ScreenType::Credits, ScreenType::LevelSelect}, false);
    c->ShowScreen(ScreenType::Settings);
    c->ShowScreen(ScreenType::Credits);
    std::vector<std::string> visited;
    // GoBack returns false once nothing is left to go back to, which ends the loop. Without
    // animations each switch is complete on return, so the current screen is not null here.
    while (c->GoBack())
        visited.push_back(ToString(c->CurrentScreen()->ScreenType()));
    EXPECT_EQ(visited, (std::vector<std::string>{"Settings", "LevelSelect"}));
    // Going back has used up the earlier entries, so from here the way back from Title holds
    // LevelSelect alone and not Settings or Credits.
    c->ShowScreen(ScreenType::Title);
    ASSERT_TRUE(c->GoBack());
    EXPECT_EQ(c->CurrentScreen()->ScreenType(), ScreenType::LevelSelect);
}

TEST_F(ScreenControllerTest, AScreenThatDoesNotExistIsRefusedBeforeAnythingChanges) {
    ScreenController* c = Build({ScreenType::LevelSelect}, false);
    EXPECT_THROW(c->ShowScreen(ScreenType::Credits), std::invalid_argument);
    EXPECT_EQ(c->CurrentScreen(), screens[ScreenType::LevelSelect]);
    // The history holds the screens left behind and not the one showing, so it is empty although
    // LevelSelect is current; the refused call must not have added to it.
    EXPECT_TRUE(c->History().empty());
}

} // namespace
