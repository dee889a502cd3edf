// The lives widgets as the menu builds them: the count that rolls up or down on a change of "nol" only,
// and the ring that shows the share of the regeneration period still to wait, refreshed by game time.
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/StatIds.h"
#include "game/persistence/StatsFixture.h"
#include "localization/Localization.h"
#include "menu/LivesWidgetBuilder.h"
#include "persistence/AppLogic.h"
#include "ui/ExtraLifeAnimatedCount.h"
#include "ui/ExtraLifeTimerFill.h"
#include "ui/LevelThumbnailStack.h"

namespace {

using Plonkett::AppLogic;
using Plonkett::Game::StatIds;
using Plonkett::UI::ExtraLifeAnimatedCount;
using Plonkett::UI::ExtraLifeTimerFill;

// A fixed Unix time in seconds. It is below 2,147,483,647, so Build can store times near it as
// 32-bit stats without loss.
constexpr int64_t NOW = 1'800'000'000;

// Runs the real lives widget against a stored profile and a clock moved by hand. Wall time comes
// from `now`, while frames and game time advance through Step, so a test can move one without the
// other.
class LivesWidgets : public Testing::StatsTest {
protected:
    LivesWidgets() {
        // The lambda captures the fixture and reads `now` on each call, so changing the field is
        // enough to move the clock.
        AppLogic::SetUnixClock([this] { return now; });
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
    }
    // The clock must be taken out here, since its lambda points into this fixture and would dangle
    // in the next test. The localization state and the services are global too and are reset for
    // the same reason.
    ~LivesWidgets() override {
        Halverd::Localization::Localization::ResetState();
        AppLogic::SetUnixClock(nullptr);
        Engine::Services::Reset();
    }
    /// The application state, then the widget under a canvas-less parent, after the given profile.
    void Build(int32_t lives, int64_t lastLife) {
        // The profile is written before AppLogic and the widget exist, so both start from these
        // values and the first count shown is no change to animate.
        StatsData::Set(StatIds::NumOfLives, lives);
        StatsData::Set(StatIds::LastLifeRewardTimestamp, static_cast<int32_t>(lastLife));
        Engine::GameObject::Create("AppLogic")->AddComponent<AppLogic>();
        Engine::GameObject::Create("Localization")
            ->AddComponent<Halverd::Localization::Localization>(
                std::make_shared<Halverd::Localization::LocalizationData>(
                    Halverd::Localization::LocalizationData::Shipped()));
        {
            Engine::BuildScope scope; // as a scene is built: the widget wakes with its fields set
            widget = Plonkett::Scenes::Menu::BuildLivesWidget(Engine::GameObject::Create("Parent"), {0, 0});
        }
        // One frame after the build scope has closed lets the woken widget fill in its texts and
        // its ring before a test reads them.
        Step();
        count = widget->GetComponentInChildren<ExtraLifeAnimatedCount>();
        ring = widget->GetComponentInChildren<ExtraLifeTimerFill>()->m_Image.get();
    }
    std::string Label(const char* name) const {
        return widget->Find(std::string("Dial/Count/") + name)->GetComponent<Engine::Label>()->text();
    }
    Engine::Animator* CountAnimator() const { return count->GetComponent<Engine::Animator>(); }
    // Taken from the current rules, so the expected shares follow the configured period.
    int period() const { return AppLogic::LivesRules::Current().periodSeconds; }

    int64_t now = NOW;
    Engine::GameObject* widget = nullptr;
    ExtraLifeAnimatedCount* count = nullptr;
    Engine::Image* ring = nullptr;
};

TEST_F(LivesWidgets, CountRollsUpOrDownOnlyWhenTheLivesChange) {
    Build(3, NOW);
    EXPECT_EQ(Label("Current"), "3");
    EXPECT_TRUE(CountAnimator()->IsInState(ExtraLifeAnimatedCount::IDLE_STATE));

    StatsData::Set("lvl_Original_hs", 40);  // another stat: ignored
    StatsData::Set(StatIds::NumOfLives, 3); // the count already shown: ignored
    Step();
    EXPECT_TRUE(CountAnimator()->IsInState(ExtraLifeAnimatedCount::IDLE_STATE));

    // A rise from 3 to 5 keeps the old count in "Current", puts the new one in "Incoming" and
    // scrolls up.
    StatsData::Set(StatIds::NumOfLives, 5);
    Step();
    EXPECT_EQ(Label("Current"), "3");
    EXPECT_EQ(Label("Incoming"), "5");
    EXPECT_TRUE(CountAnimator()->IsInState(ExtraLifeAnimatedCount::SCROLL_UP_STATE));
    // This change arrives one frame into the roll to 5. The roll restarts from its target, so
    // "Current" becomes 5, not 3, and the direction is judged from 5 to 4: down.
    StatsData::Set(StatIds::NumOfLives, 4);
    Step();
    EXPECT_EQ(Label("Current"), "5");
    EXPECT_EQ(Label("Incoming"), "4");
    EXPECT_TRUE(CountAnimator()->IsInState(ExtraLifeAnimatedCount::SCROLL_DOWN_STATE));
}

TEST_F(LivesWidgets, RingShowsTheShareOfThePeriodStillToWait) {
    // Half a period has passed since the last life, so half remains. With a period of 600 s that
    // is 300 of 600, a fill of 0.5 and five minutes in the text. The tolerance is one second's
    // share.
    Build(4, NOW - period() / 2);
    EXPECT_TRUE(ring->enabled());
    EXPECT_NEAR(ring->fillAmount(), 0.5f, 1.0f / static_cast<float>(period()));
    EXPECT_EQ(widget->Find("Wait")->GetComponent<Engine::Label>()->text(), "Next life in 5\u00A0minutes")
        << "the time does not break across lines";

    // A second of game time later the ring has moved on by one second's share.
    now += 1;
    // At 60 frames a second, 61 frames carry game time just past the one-second refresh. With a
    // 600 s period the fill then goes from 300/600 to 299/600.
    Step(61);
    EXPECT_NEAR(ring->fillAmount(), 0.5f - 1.0f / static_cast<float>(period()), 1e-4f);

    // With the game's clock stopped the ring waits, however long the frames run.
    Engine::Time::SetTimeScale(0.0f);
    // The wall clock moves on although game time stands still. A refresh here would drop the ring
    // by 100/600 for a 600 s period, so an unchanged fill shows that no refresh ran.
    now += 100;
    const float held = ring->fillAmount();
    Step(180);
    EXPECT_EQ(ring->fillAmount(), held);
    // The time scale is global, so it is set back to normal for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(LivesWidgets, RingHidesWithLivesAtTheCap) {
    // The last life dates from time 0, so a whole period is long over. At the cap there is still
    // nothing to wait for, and the ring's image is switched off instead of shown full or empty.
    Build(AppLogic::LivesRules::Current().maxLives, 0);
    EXPECT_FALSE(ring->enabled());
}

// FillFor is the wait divided by the period, held to at most 1: 900 of 600 would be 1.5 and gives
// 1. A period of zero or less gives a full ring instead of a division.
TEST(LivesFill, ShareOfThePeriodHeldInRange) {
    struct Case {
        int32_t secs, period;
        float fill;
    } cases[] = {{300, 600, 0.5f},        {600, 600, 1.0f}, {900, 600, 1.0f},
                 {1, 600, 1.0f / 600.0f}, {5, 0, 1.0f},     {5, -10, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ExtraLifeTimerFill::FillFor(c.secs, c.period), c.fill)
            << c.secs << " of " << c.period;
}

// The height stays at 720 and the width is the smaller of 1280 and 720 times the screen's aspect.
// 1024x768 gives 720 * 4/3 = 960; 2560x1080 would give about 1707 and stays at 1280. A screen
// height of 0 has no aspect, so the full size is returned.
TEST(LevelThumbnailStack, ContainerNarrowsOnlyOnNarrowScreens) {
    using Plonkett::UI::LevelThumbnailStack;
    struct Case {
        int w, h;
        Engine::Vector2 size;
    } cases[] = {{1024, 768, {960, 720}},
                 {1920, 1080, {1280, 720}},
                 {2560, 1080, {1280, 720}},
                 {2340, 1080, {1280, 720}},
                 {800, 0, {1280, 720}}};
    for (const Case& c : cases) {
        Engine::Vector2 s = LevelThumbnailStack::ContainerSize({1280, 720}, c.w, c.h);
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.w << "x" << c.h;
    }
}

} // namespace
