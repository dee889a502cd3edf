// The desktop services as the game meets them through Services: the house advert's clock and its
// notifications, the privacy link's answers, the store-review count; and doubles standing in.
#include "engine/platform/Services.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/HouseAdCard.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/platform/doubles/FakeRewardedAds.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <cstdlib>

using namespace Engine;

namespace {

// Services are rebuilt before each test and dropped after it, so load clocks, counters and
// handlers do not carry over. The two handlers turn adverts' outcomes into strings such as
// "completed:house", which lets a test compare order and kind in one check.
class ServicesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Services::Reset();
        // Fetched after the Reset, because the pointer must belong to the service that Services
        // now hands out.
        ads = &Services::RewardedAds();
        ads->OnAdCompleted.Add([this](const AdInfo& i) { events.push_back("completed:" + i.network); });
        ads->OnAdSkipped.Add([this](const AdInfo& i) { events.push_back("skipped:" + i.network); });
    }
    void TearDown() override { Services::Reset(); }
    /// Steps frames of 1/60 s covering the given real seconds.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    HouseAdSettings settings; // the defaults the desktop service uses
    RewardedAdService* ads = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(ServicesTest, HouseAdvertLoadsCountsDownAndCompletes) {
    auto* house = dynamic_cast<HouseAdService*>(ads);
    ASSERT_NE(house, nullptr);
    EXPECT_FALSE(ads->IsReady());
    // Stops 0.1 s short of the load time, and the next step goes 0.1 s past it. The margin of six
    // frames on either side keeps frame rounding from deciding the result.
    StepSeconds(settings.loadSeconds - 0.1f);
    EXPECT_FALSE(ads->IsReady());
    StepSeconds(0.2f);
    ASSERT_TRUE(ads->IsReady());

    ads->Show();
    EXPECT_TRUE(house->showing());
    EXPECT_FALSE(ads->IsReady());
    EXPECT_EQ(house->secondsLeft(), static_cast<int>(settings.countdownSeconds));
    // This reference does not keep the card alive. It tests false once the card is destroyed,
    // which is how the end of the advert is checked below.
    Ref<HouseAdCard> card = house->card();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->gameObject()->scene(), SceneManager::persistentScene());
    EXPECT_EQ(card->GetComponent<Canvas>()->sortingOrder(), HouseAdCard::SORTING_ORDER);
    StepSeconds(settings.countdownSeconds / 2.0f);
    // The card reports the share of the countdown still left, from 1 down to 0, whereas
    // secondsLeft counts in seconds.
    EXPECT_NEAR(card->remaining(), 0.5f, 0.02f);
    StepSeconds(settings.countdownSeconds / 2.0f - 0.1f);
    EXPECT_TRUE(events.empty());
    // About 0.1 s is left here and is reported as 1, so the seconds are rounded up and do not show
    // 0 while the advert still runs.
    EXPECT_EQ(house->secondsLeft(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"completed:house"});
    EXPECT_FALSE(house->showing());
    EXPECT_FALSE(card) << "the card goes with the advert";

    // The next advert is ready a moment later.
    EXPECT_FALSE(ads->IsReady());
    // Loading starts over when an advert ends, so the full load time has to pass again.
    StepSeconds(settings.loadSeconds + 0.1f);
    EXPECT_TRUE(ads->IsReady());
}

TEST_F(ServicesTest, TheHouseAdvertCardNamesTheGameInTheTextsItIsGiven) {
    auto* house = dynamic_cast<HouseAdService*>(ads);
    ASSERT_NE(house, nullptr);
    StepSeconds(settings.loadSeconds + 0.1f);
    ads->Show();
    ASSERT_TRUE(house->card());
    EXPECT_EQ(house->card()->title()->text(), "Plonkett") << "the English text without a source";
    EXPECT_NE(house->card()->text()->text().find("puck"), std::string::npos);
    EXPECT_GE(house->card()->gameObject()->GetComponentsInChildren<Image>().size(), 12u)
        << "a picture of the field";
    // Ends the first advert so that another can load; the text source is changed before the second
    // card is made.
    house->Skip();

    // This source returns the key in angle brackets and ignores its second argument, so the texts
    // below show which key the card asked for.
    HouseAdCard::SetTextSource(
        [](std::string_view key, std::string_view) { return "<" + std::string(key) + ">"; });
    StepSeconds(settings.loadSeconds + 0.1f);
    ads->Show();
    ASSERT_TRUE(house->card());
    EXPECT_EQ(house->card()->title()->text(), "<housead_title>");
    EXPECT_EQ(house->card()->text()->text(), "<housead_text>");
    house->Skip();
    // The source is static and outlasts the services, so it is cleared here to give later tests
    // the built-in texts again.
    HouseAdCard::SetTextSource({});
}

TEST_F(ServicesTest, BackKeySkipsTheHouseAdvert) {
    auto* house = dynamic_cast<HouseAdService*>(ads);
    ASSERT_NE(house, nullptr);
    StepSeconds(settings.loadSeconds + 0.1f);
    ads->Show();
    StepSeconds(1.0f);
    // Press and release both arrive before the same frame, so a tap shorter than a frame must
    // still count.
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"skipped:house"});
    EXPECT_FALSE(house->showing());
    // Runs past the point where the countdown would have ended: a skipped advert must not report
    // completion as well.
    StepSeconds(settings.countdownSeconds);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ServicesTest, ShowingWhileNotReadyIsAnsweredBySkippedNextFrame) {
    ads->Show();
    EXPECT_TRUE(events.empty()) << "the answer arrives in a later frame, not inside Show";
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"skipped:house"});
    // Long enough for an advert to load and play through. No further event means the refused Show
    // was not kept and carried out later.
    StepSeconds(settings.loadSeconds + settings.countdownSeconds);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ServicesTest, DoublesReplaceTheDesktopServices) {
    auto fake = std::make_unique<Doubles::FakeRewardedAds>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty and hands the
    // double to Services.
    Doubles::FakeRewardedAds* f = fake.get();
    Services::SetRewardedAds(std::move(fake));
    EXPECT_EQ(&Services::RewardedAds(), f);
    f->ready = true;
    EXPECT_TRUE(Services::RewardedAds().IsReady());

    auto remote = std::make_unique<Doubles::FakeRemoteConfig>();
    Doubles::FakeRemoteConfig* r = remote.get();
    Services::SetRemoteConfig(std::move(remote));
    std::vector<ConfigOrigin> seen;
    Services::RemoteConfig().OnFetchCompleted.Add(
        [&](const ConfigResponse& resp) { seen.push_back(resp.origin); });
    Services::RemoteConfig().FetchConfigs({}, {{"build", "7"}});
    // The double only records the call and its attributes. The completion comes when Respond is
    // called, and without a frame being stepped.
    EXPECT_EQ(r->fetchCount, 1);
    EXPECT_EQ(r->lastApp.at("build"), "7");
    r->Respond(ConfigOrigin::Cached, R"({"ExtraLivesMaxTotal":"40"})");
    EXPECT_EQ(seen, std::vector<ConfigOrigin>{ConfigOrigin::Cached});
    // The value is the text "40" and still reads as a number; the fallback would have given 50.
    EXPECT_EQ(Services::RemoteConfig().GetInt("ExtraLivesMaxTotal", 50), 40);
}

TEST_F(ServicesTest, PrivacyLinkAnswersWithTheConfiguredWebAddressOrAReason) {
    Testing::TempPrefs prefs;
    // A variable set in the shell that runs the tests could otherwise supply an address and upset
    // the rows that expect none.
    unsetenv("PLONKETT_PRIVACY_URL");
    struct Case {
        const char* option;
        const char* stored;
        std::string expected; ///< "ok:<address>" or "fail:" and a fragment of the reason
    };
    // The rows cover no address at all, the stored one alone, the option winning over the stored
    // one, and two schemes that are refused. Plain http is accepted here.
    const Case cases[] = {
        {"", "", "fail:no privacy-policy address"},
        {"", "https://example.org/privacy", "ok:https://example.org/privacy"},
        {"http://example.org/p", "https://example.org/privacy", "ok:http://example.org/p"},
        {"javascript:alert(1)", "", "fail:not an http or https address"},
        {"file:///etc/passwd", "", "fail:not an http or https address"},
    };
    for (const auto& c : cases) {
        Platform::SetPrivacyPolicyAddress(c.option);
        PlayerPrefs::SetString("platform:privacyurl", c.stored);
        std::vector<std::string> answers;
        Services::PrivacyLink().Request([&](const std::string& a) { answers.push_back("ok:" + a); },
                                        [&](const std::string& r) { answers.push_back("fail:" + r); });
        // Neither callback may run inside Request; the answer comes with the next frame.
        EXPECT_TRUE(answers.empty());
        Step();
        ASSERT_EQ(answers.size(), 1u) << c.option << " / " << c.stored;
        const std::string kind = c.expected.substr(0, c.expected.find(':') + 1);
        EXPECT_EQ(Services::PrivacyLink().available(), kind == "ok:")
            << "offered only with an address to open";
        EXPECT_TRUE(answers[0].starts_with(kind)) << answers[0];
        EXPECT_NE(answers[0].find(c.expected.substr(kind.size())), std::string::npos) << answers[0];
    }
    // The address is global and would otherwise keep the last row's value for later tests.
    Platform::SetPrivacyPolicyAddress({});
}

TEST_F(ServicesTest, StoreReviewRequestsAreLoggedAndCounted) {
    LogCapture log;
    Services::StoreReview().RequestReview();
    Services::StoreReview().RequestReview();
    // The count starts from zero because SetUp rebuilt the services, and repeated requests are not
    // merged into one.
    EXPECT_EQ(Services::StoreReview().requestCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Store review requested"), 2);
}
