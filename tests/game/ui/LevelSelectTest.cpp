// The level select screen in the real menu: which levels show locked, what a locked or not yet built
// level offers, the stored choice, the mode toggle and play.
#include "MenuFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameLevelDefinition.h"
#include "persistence/AppLogic.h"
#include "support/CommittedPrefs.h"
#include "ui/LevelSelectList.h"
#include "ui/UIUtil_CentreOnChild.h"
#include "ui/screens/LevelSelectScreen.h"

namespace {

using Plonkett::Game::GameLevelId;
using Plonkett::Screens::LevelSelectScreen;

const char* CARDS[] = {"Original", "Pinball", "EightBit", "MiniGolf", "Dark"};

class LevelSelect : public Testing::MenuTest {
protected:
    static std::string Card(const std::string& level) {
        return "LevelSelectScreen/Carousel/Content/Card" + level;
    }
    static LevelSelectScreen* Screen() { return dynamic_cast<LevelSelectScreen*>(Current()); }
    GameLevelId Selected() { return Screen()->m_LevelSelectList->LevelId(); }
    /// Right arrow on the focused carousel, then waits for the glide to end.
    void NextLevel() {
        Key(Engine::KeyCode::RightArrow);
        auto* snap = Screen()->m_LevelSelectList->m_Scroller.get();
        ASSERT_TRUE(runtime.RunUntil([&] { return !snap->IsSnapping(); }, 600));
    }
};

TEST_F(LevelSelect, FreshProfileShowsOriginalOpenAndTheOtherFourLocked) {
    OpenMenu();
    EXPECT_EQ(Selected(), GameLevelId::Original);
    for (const char* level : CARDS)
        EXPECT_EQ(Shown(Card(level) + "/Locked"), std::string(level) != "Original") << level;
    EXPECT_TRUE(Interactable("LevelSelectScreen/Play"));
    EXPECT_TRUE(Shown("LevelSelectScreen/HighScores"));
    EXPECT_FALSE(Shown("LevelSelectScreen/LevelThumbnailStack/UnlockHint"));
    EXPECT_EQ(Text("LevelSelectScreen/Records"), "Best score 0   ·   Most obstacles passed 0");
    EXPECT_EQ(Text(Card("EightBit") + "/Name"), "8-Bit");

    // The arrow key moves the carousel to Pinball: locked, with its hint, no play and no high scores.
    NextLevel();
    EXPECT_EQ(Selected(), GameLevelId::Pinball);
    EXPECT_FALSE(Interactable("LevelSelectScreen/Play"));
    EXPECT_FALSE(Shown("LevelSelectScreen/HighScores"));
    EXPECT_TRUE(Shown("LevelSelectScreen/LevelThumbnailStack/UnlockHint"));
    EXPECT_EQ(Text("LevelSelectScreen/LevelThumbnailStack/UnlockHint"),
              Halverd::Localization::Localization::Get("level_lockdesc_Pinball"));
    EXPECT_TRUE(Shown("LevelSelectScreen/LevelThumbnailStack/ScaleContainer/ThumbPinball"));
    EXPECT_FALSE(Shown("LevelSelectScreen/LevelThumbnailStack/ScaleContainer/ThumbOriginal"));
}

// Ten obstacles on Original open Pinball. Until a Pinball scene exists it says so instead of playing;
// with one registered it plays.
TEST_F(LevelSelect, PassingTenObstaclesOnOriginalOpensPinball) {
    StatsData::Set("lvl_Original_obsd", 10);
    Engine::PlayerPrefs::SetString("currentlevelid", "pinball"); // the stored name is read ignoring case
    OpenMenu();
    EXPECT_EQ(Selected(), GameLevelId::Pinball);
    EXPECT_FALSE(Shown(Card("Pinball") + "/Locked"));
    EXPECT_TRUE(Shown(Card("EightBit") + "/Locked"));
    EXPECT_FALSE(Shown("LevelSelectScreen/LevelThumbnailStack/UnlockHint"));
    const bool built = Engine::SceneManager::HasScene("LevelPinball");
    EXPECT_EQ(Interactable("LevelSelectScreen/Play"), built);
    EXPECT_EQ(Shown(Card("Pinball") + "/ComingSoon"), !built);
    if (!built) {
        EXPECT_EQ(Text("LevelSelectScreen/Records"), "This level is coming soon.");
        Tap("LevelSelectScreen/Play");
        EXPECT_EQ(Current()->ScreenType(), Plonkett::Screens::ScreenType::LevelSelect) << "nothing starts";
        Engine::SceneManager::RegisterScene("LevelPinball", [](Engine::Scene&) {});
        Screen()->SetCurrentLevelById(GameLevelId::Pinball);
        EXPECT_TRUE(Interactable("LevelSelectScreen/Play"));
    }
}

// A profile that has passed ten obstacles on every level browses all five cards as playable levels:
// each has its scene, none says it is coming soon.
TEST_F(LevelSelect, WithEveryUnlockEarnedAllFiveLevelsPlay) {
    for (const char* level : CARDS)
        StatsData::Set(std::string("lvl_") + level + "_obsd", 10);
    OpenMenu();
    for (const char* level : CARDS) {
        EXPECT_FALSE(Shown(Card(level) + "/Locked")) << level;
        EXPECT_FALSE(Shown(Card(level) + "/ComingSoon")) << level;
        EXPECT_TRUE(Interactable("LevelSelectScreen/Play")) << level;
        EXPECT_NE(Text("LevelSelectScreen/Records"), "This level is coming soon.") << level;
        if (std::string(level) != "Dark") NextLevel();
    }
    EXPECT_EQ(Selected(), GameLevelId::Dark);
}

TEST_F(LevelSelect, AStoredNameThatIsNoLevelFallsBackToTheFirst) {
    Engine::PlayerPrefs::SetString("currentlevelid", "Moon");
    OpenMenu();
    EXPECT_EQ(Selected(), GameLevelId::Original);
}

TEST_F(LevelSelect, TheModeToggleSwapsCaptionsAndHidesHighScoresInVersus) {
    OpenMenu();
    const std::string mode = "LevelSelectScreen/GameMode";
    EXPECT_TRUE(Shown(mode + "/Caption"));
    EXPECT_FALSE(Shown(mode + "/CaptionVersus"));
    Tap(mode);
    EXPECT_EQ(Plonkett::AppLogic::Instance()->CurrentGameMode(), Plonkett::Game::GameMode::LeftVsRight);
    EXPECT_FALSE(Shown(mode + "/Caption"));
    EXPECT_TRUE(Shown(mode + "/CaptionVersus"));
    EXPECT_FALSE(Shown("LevelSelectScreen/HighScores"));
    EXPECT_TRUE(Interactable("LevelSelectScreen/Play"));
    Tap(mode);
    EXPECT_EQ(Plonkett::AppLogic::Instance()->CurrentGameMode(), Plonkett::Game::GameMode::SinglePlayer);
    EXPECT_TRUE(Shown("LevelSelectScreen/HighScores"));
    EXPECT_TRUE(Shown(mode + "/Caption"));
}

// Play writes the choice through to the store at once and the round's scene follows behind the curtains.
TEST_F(LevelSelect, PlayStoresTheLevelAndLoadsTheRound) {
    OpenMenu();
    Tap("LevelSelectScreen/GameMode");
    Tap("LevelSelectScreen/Play");
    Testing::CommittedPrefs committed(prefs.prefsPath());
    EXPECT_EQ(committed.Get("currentlevelid"), std::optional<std::string>("Original"));
    ASSERT_TRUE(runtime.RunUntil(
        [] {
            Engine::Scene* s = Engine::SceneManager::GetActiveScene();
            return s && s->name() == "GameController";
        },
        600));
    EXPECT_EQ(Plonkett::AppLogic::Instance()->CurrentGameMode(), Plonkett::Game::GameMode::LeftVsRight);
}

// A window resized from 16:9 to 4:3 keeps the chosen card in the middle and narrows the large picture.
TEST_F(LevelSelect, AResizedWindowKeepsTheChosenCardCentred) {
    OpenMenu();
    NextLevel();
    auto centreX = [](Engine::GameObject* g) {
        auto c = Testing::ScreenCorners(Engine::RectTransform::Of(g));
        return (c[0].x + c[2].x) * 0.5f;
    };
    Engine::GameObject* card = Find(Card("Pinball"));
    EXPECT_NEAR(centreX(card), 960.0f, 1.0f);
    Engine::Screen::SetHeadlessResolution(1024, 768);
    Step(3);
    EXPECT_NEAR(centreX(card), 512.0f, 1.0f);
    EXPECT_EQ(Selected(), GameLevelId::Pinball);
    auto* container = Engine::RectTransform::Of(Find("LevelSelectScreen/LevelThumbnailStack/ScaleContainer"));
    EXPECT_NEAR(container->sizeDelta().x, 960.0f, 0.5f);
}

// Going to settings and back leaves the screen listening to the list exactly once: a selection then runs
// its handler once, not once per visit.
TEST_F(LevelSelect, ComingBackFromSettingsListensToTheListOnce) {
    OpenMenu();
    auto& selection = Screen()->m_LevelSelectList->OnSelection;
    const size_t listeners = selection.Count();
    for (int visit = 0; visit < 2; ++visit) {
        Tap("LevelSelectScreen/TopRight/Settings");
        ASSERT_TRUE(WaitForScreen(Plonkett::Screens::ScreenType::Settings));
        EXPECT_EQ(selection.Count(), listeners - 1);
        Key(Engine::KeyCode::Escape);
        ASSERT_TRUE(WaitForScreen(Plonkett::Screens::ScreenType::LevelSelect));
        EXPECT_EQ(selection.Count(), listeners);
    }
}

} // namespace
