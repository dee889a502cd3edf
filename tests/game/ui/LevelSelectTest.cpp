// The level select screen in the real menu: which levels show locked, what a locked or not yet built
// level offers, the stored choice, the mode toggle and play.
#include "MenuFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePicture.h"
#include "game/GameLevelDefinition.h"
#include "levels/LevelLooks.h"
#include "persistence/AppLogic.h"
#include "support/CommittedPrefs.h"
#include "ui/LevelSelectList.h"
#include "ui/UIUtil_CentreOnChild.h"
#include "ui/screens/LevelSelectScreen.h"
#include <set>

namespace {

using Plonkett::Game::GameLevelId;
using Plonkett::Screens::LevelSelectScreen;

const char* CARDS[] = {"Original", "Pinball", "EightBit", "MiniGolf", "Dark"};

/// A colour as 0xRRGGBB, alpha left out.
uint32_t Rgb(Engine::Color c) {
    return (uint32_t{Engine::ColorByte(c.r)} << 16) | (uint32_t{Engine::ColorByte(c.g)} << 8) |
           Engine::ColorByte(c.b);
}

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

// Each card's picture is its own level: the field, walls and paddles in that level's colours, with
// pieces of its own on top; no two pictures alike. The eight-bit picture keeps to the level's palette.
TEST_F(LevelSelect, EachCardShowsItsOwnLevelInThatLevelsColours) {
    OpenMenu();
    std::vector<std::set<uint32_t>> pictures;
    for (const auto& level : Plonkett::Game::GameLevelDefinition::LevelOrder()) {
        const std::string name = Plonkett::Game::ToString(level.Id);
        SCOPED_TRACE(name);
        Engine::GameObject* art = Find(Card(name) + "/Art");
        ASSERT_NE(art, nullptr);
        auto* picture = art->GetComponent<Engine::ShapePicture>();
        ASSERT_NE(picture, nullptr);
        const auto& shapes = picture->shapes();
        std::set<uint32_t> colours;
        for (const Engine::ShapePicture::Shape& shape : shapes)
            colours.insert(Rgb(shape.color));
        const Plonkett::Scenes::LevelStyle style = Plonkett::Scenes::StyleOf(level.Id);
        EXPECT_TRUE(colours.count(Rgb(style.background))) << "the level's field";
        EXPECT_TRUE(colours.count(Rgb(style.wall))) << "the level's walls";
        EXPECT_TRUE(colours.count(Rgb(style.paddle))) << "the level's paddles";
        EXPECT_GT(shapes.size(), 12u) << "pieces of the level beyond its frame";
        for (const std::set<uint32_t>& other : pictures)
            EXPECT_NE(colours, other) << "a picture like another level's";
        pictures.push_back(colours);
        // The large picture behind the carousel is laid on the same field colour.
        Engine::GameObject* backdrop =
            Find("LevelSelectScreen/LevelThumbnailStack/ScaleContainer/Thumb" + name + "/Backdrop");
        ASSERT_NE(backdrop, nullptr);
        ASSERT_GT(backdrop->childCount(), 0);
        EXPECT_EQ(Rgb(backdrop->GetChild(0)->GetComponent<Engine::Image>()->color()), Rgb(style.background));
        if (level.Id != GameLevelId::EightBit) continue;
        std::set<uint32_t> palette;
        for (Engine::Color c : Plonkett::Scenes::EightBit::Palette())
            palette.insert(Rgb(c));
        for (uint32_t c : colours)
            EXPECT_TRUE(palette.count(c)) << std::hex << c << " is not in the eight-bit palette";
    }
}

} // namespace
