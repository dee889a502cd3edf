// Settings and credits in the real menu: volume sliders that drive the mixer and are stored at the next
// loss of focus, the back key after the in-transition, the language switch relabelling what is on
// screen, the privacy link, and the credit blocks.
#include "MenuFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Application.h"
#include "engine/ui/Slider.h"
#include "engine/video/Window.h"
#include "localization/LocalizationData.h"
#include "persistence/Settings.h"
#include "support/CommittedPrefs.h"
#include "ui/screens/CreditsScreen.h"

namespace {

using Plonkett::Core::Settings;
using Plonkett::Screens::ScreenType;

// The helpers work the menu by touch, as a player would, and read the result from the labels, the
// mixer and the stored prefs.
class SettingsScreen : public Testing::MenuTest {
protected:
    void OpenSettings() {
        OpenMenu();
        Tap("LevelSelectScreen/TopRight/Settings");
        ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    }
    /// Opens the language list and picks the culture's button in it.
    void ChooseLanguage(const std::string& culture) {
        // The list has to be open before one of its buttons can be tapped. Each button is named
        // after its culture, so "de" taps SettingsScreen/LanguageList/de.
        Tap("SettingsScreen/LanguageButton");
        Tap("SettingsScreen/LanguageList/" + culture);
    }
    /// Presses at the track's start and drags on past it, which holds the slider at its minimum.
    void DragToStart(const std::string& slider) {
        auto c = Testing::ScreenCorners(Engine::RectTransform::Of(Find(slider + "/Track")));
        // Two units inside the track's starting edge and halfway up it: corners at (100, 50) and
        // (100, 70) give a press at (102, 60).
        Engine::Vector2 p{c[0].x + 2.0f, (c[0].y + c[1].y) * 0.5f};
        Engine::Input::InjectTouchDown(0, p);
        Step();
        // Three moves of 40 take a press at x = 102 to 62, 22 and -18, well past the start at 100.
        // Each move gets its own step, so it is handled as a drag and not merged with the press.
        for (int i = 0; i < 3; ++i) {
            p.x -= 40.0f;
            Engine::Input::InjectTouchMove(0, p);
            Step();
        }
        // Released where the last move ended, so letting go does not shift the value.
        Engine::Input::InjectTouchUp(0, p);
        Step();
    }
    static float MixerDb(const char* parameter) {
        float value = 0.0f;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If the parameter is not found, the failure is recorded here.
        EXPECT_TRUE(Settings::Instance()->m_MainAudioMixer->GetFloat(parameter, value));
        return value;
    }
};

TEST_F(SettingsScreen, SlidersShowTheVolumesDriveTheMixerAndAreStoredAtFocusLoss) {
    OpenSettings();
    auto* music = Find("SettingsScreen/MusicSlider")->GetComponent<Engine::Slider>();
    auto* sfx = Find("SettingsScreen/EffectsSlider")->GetComponent<Engine::Slider>();
    EXPECT_FLOAT_EQ(music->value(), Settings::DEFAULT_VOLUME);
    EXPECT_FLOAT_EQ(sfx->value(), Settings::DEFAULT_VOLUME);

    DragToStart("SettingsScreen/MusicSlider");
    EXPECT_FLOAT_EQ(Settings::Instance()->VolumeMusic(), Settings::MIN_VOLUME);
    EXPECT_NEAR(MixerDb(Settings::MUSIC_PARAMETER), -120.0f, 0.01f);
    // The effects stay at their starting volume of 0.5, so dragging one slider does not touch the
    // other's mixer parameter.
    EXPECT_NEAR(MixerDb(Settings::SFX_PARAMETER), Settings::LinearToDecibels(0.5f), 0.01f);
    Testing::CommittedPrefs before(prefs.prefsPath());
    // The mixer has already followed the drag, yet the key is absent altogether: a change is heard
    // at once but stored later.
    EXPECT_EQ(before.Get(Settings::MUSIC_KEY), std::nullopt) << "nothing is written while playing";

    runtime.SendApplicationFocus(false);
    Step();
    Testing::CommittedPrefs after(prefs.prefsPath());
    // Asserted first, since the next line dereferences the optional. The prefs hold the volume as
    // text, hence stod.
    ASSERT_TRUE(after.Get(Settings::MUSIC_KEY).has_value());
    EXPECT_NEAR(std::stod(*after.Get(Settings::MUSIC_KEY)), Settings::MIN_VOLUME, 1e-9);
    ASSERT_TRUE(after.Get(Settings::SFX_KEY).has_value());
    // The effects volume is stored as well, although its slider was never moved.
    EXPECT_NEAR(std::stod(*after.Get(Settings::SFX_KEY)), 0.5, 1e-6);
}

TEST_F(SettingsScreen, BackKeyWorksOnlyOnceTheScreenHasComeIn) {
    OpenMenu();
    Tap("LevelSelectScreen/TopRight/Settings");
    ASSERT_TRUE(
        runtime.RunUntil([] { return Current() && Current()->ScreenType() == ScreenType::Settings; }, 120));
    ASSERT_FALSE(Current()->AcceptingInput());
    Key(Engine::KeyCode::Escape);
    // The early Escape is dropped, not queued: the screen finishes coming in and stays, and only
    // the second Escape leaves it.
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings)) << "still on settings";
    Key(Engine::KeyCode::Escape);
    EXPECT_TRUE(WaitForScreen(ScreenType::LevelSelect));

    Tap("LevelSelectScreen/TopRight/Settings");
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    Tap("SettingsScreen/Credits");
    ASSERT_TRUE(WaitForScreen(ScreenType::Credits));
    // Back returns to the screen that opened Credits, not straight to level select.
    Key(Engine::KeyCode::Escape);
    EXPECT_TRUE(WaitForScreen(ScreenType::Settings));
}

// Deutsch relabels at once: this screen, the level cards behind it and the lives text, and the choice
// is stored at the next loss of focus.
TEST_F(SettingsScreen, DeutschRelabelsEveryTextAndIsStored) {
    OpenSettings();
    // The English text is checked first, so the German one below is known to come from the switch.
    EXPECT_EQ(Text("SettingsScreen/Heading/Title"), "Settings");
    ChooseLanguage("de");
    EXPECT_EQ(Text("SettingsScreen/Heading/Title"), "Einstellungen");
    EXPECT_EQ(Text("SettingsScreen/Music"), "Musik");
    EXPECT_EQ(Text("SettingsScreen/Back/Caption"), "Zurück");
    // The button is hidden here, but its caption can still be read and must be relabelled too, so
    // that it is right whenever the button shows.
    EXPECT_EQ(Text("SettingsScreen/Fullscreen/Caption"), "Vollbild: Aus");
    EXPECT_FALSE(Shown("SettingsScreen/Fullscreen")) << "only a desktop window offers fullscreen";
    // Level select is not the current screen now; its texts must change without it being shown
    // again.
    EXPECT_EQ(Text("LevelSelectScreen/Heading/Title"), "Level wählen");
    EXPECT_EQ(Text("LevelSelectScreen/Carousel/Content/CardPinball/Name"), "Flipper");
    EXPECT_EQ(Text("LevelSelectScreen/LivesWidget/Wait"), "Alle Leben voll");
    EXPECT_EQ(Text("LevelSelectScreen/GameMode/Caption"), "1 Spieler");
    runtime.SendApplicationFocus(false);
    Step();
    Testing::CommittedPrefs after(prefs.prefsPath());
    EXPECT_EQ(after.Get("lang:culture"), std::optional<std::string>("de"));

    ChooseLanguage("en");
    EXPECT_EQ(Text("SettingsScreen/Heading/Title"), "Settings");
}

// The list offers every shipped language but the pseudo one, each in its own name whatever the current
// language; a choice relabels at once, moves the mark and closes the list; the back key closes it first.
TEST_F(SettingsScreen, TheLanguageListNamesEachLanguageInItsOwnName) {
    OpenSettings();
    std::vector<std::string> cultures;
    // The expected cultures come from the shipped data and not from a list kept here. The count of
    // nine below must be changed whenever a language is added or removed.
    const auto shipped = Halverd::Localization::LocalizationData::Shipped();
    for (const auto& language : shipped.Languages())
        if (language.Culture() != "pseudo") cultures.push_back(language.Culture());
    ASSERT_EQ(cultures.size(), 9u);
    EXPECT_FALSE(Shown("SettingsScreen/LanguageList"));
    EXPECT_EQ(Text("SettingsScreen/LanguageButton/Caption"), "English");
    Tap("SettingsScreen/LanguageButton");
    EXPECT_TRUE(Shown("SettingsScreen/LanguageList"));
    EXPECT_EQ(Find("SettingsScreen/LanguageList/pseudo"), nullptr);
    // Read while the interface is in English and kept in the order of cultures, so that index i
    // can be compared again once it is Japanese.
    std::vector<std::string> namesInEnglish;
    for (const std::string& c : cultures)
        namesInEnglish.push_back(Text("SettingsScreen/LanguageList/" + c + "/Caption"));
    // The mark is an object of its own named after the culture, so "en" has enMark and "ja" has
    // jaMark.
    EXPECT_TRUE(Shown("SettingsScreen/LanguageList/enMark"));
    EXPECT_FALSE(Shown("SettingsScreen/LanguageList/jaMark"));

    Tap("SettingsScreen/LanguageList/ja");
    EXPECT_FALSE(Shown("SettingsScreen/LanguageList")) << "a choice closes the list";
    EXPECT_EQ(Text("SettingsScreen/Heading/Title"), "設定");
    EXPECT_EQ(Text("SettingsScreen/LanguageButton/Caption"), "日本語");
    // The choice closed the list, so it is opened again to see where the mark went.
    Tap("SettingsScreen/LanguageButton");
    EXPECT_TRUE(Shown("SettingsScreen/LanguageList/jaMark"));
    EXPECT_FALSE(Shown("SettingsScreen/LanguageList/enMark"));
    // Each caption must be unchanged although the list's own title is now Japanese.
    for (size_t i = 0; i < cultures.size(); ++i)
        EXPECT_EQ(Text("SettingsScreen/LanguageList/" + cultures[i] + "/Caption"), namesInEnglish[i])
            << cultures[i];
    EXPECT_EQ(Text("SettingsScreen/LanguageList/Title"), "言語");

    // The open list takes the back key before the screen does.
    Key(Engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("SettingsScreen/LanguageList"));
    EXPECT_TRUE(Shown("SettingsScreen")) << "the back key closed the list, not the screen";
    ChooseLanguage("tr");
    EXPECT_EQ(Text("SettingsScreen/Heading/Title"), "Ayarlar");
}

// The Controls page, built once with the menu, follows a switch at once too: its fixed texts as well as
// its bindings.
TEST_F(SettingsScreen, TheControlsPageFollowsALanguageSwitchBothWays) {
    OpenSettings();
    // The page is never opened in this test; its labels are read while it is closed, which shows
    // that the switch reaches them there.
    const std::string page = "SettingsScreen/ControlsOverlay/ControlsPanel/";
    ChooseLanguage("de");
    EXPECT_EQ(Text(page + "Title"), "Steuerung");
    EXPECT_EQ(Text(page + "KeysHeading"), "Tastatur");
    EXPECT_EQ(Text(page + "Back/Caption"), "Zurück");
    ChooseLanguage("en");
    EXPECT_EQ(Text(page + "Title"), "Controls");
    EXPECT_EQ(Text(page + "Action"), "Left paddle up");
    EXPECT_EQ(Text(page + "Reset/Caption"), "Reset to defaults");
}

TEST_F(SettingsScreen, PrivacyLinkOpensOnlyWebAddressesAndExplainsAFailure) {
    std::vector<std::string> opened;
    // The opener records the address instead of starting a browser. It holds a reference to the
    // local vector, so it has to be removed before the test ends.
    Engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    OpenSettings();
    const std::string message = "SettingsScreen/PrivacyMessage";
    // One answer to the privacy request, and whether the message should then be on screen.
    struct Case {
        const char* what;
        std::function<void()> answer;
        bool shown;
    };
    const std::vector<Case> cases{
        {"an https address opens", [&] { privacy->Succeed("https://plonkett.example.org/privacy"); }, false},
        {"a failed fetch explains", [&] { privacy->Fail("offline"); }, true},
        {"a file address is refused", [&] { privacy->Succeed("file:///etc/passwd"); }, true},
    };
    for (const Case& c : cases) {
        // The tap sends the request, answer completes it, and the step lets the screen react. A
        // message that appeared is closed again, so every case starts without one.
        Tap("SettingsScreen/Privacy");
        c.answer();
        Step();
        EXPECT_EQ(Shown(message), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(Text(message + "/Title"), "Privacy Policy") << c.what;
            Tap(message + "/Close");
            EXPECT_FALSE(Shown(message)) << c.what;
        }
    }
    // Only the first of the three answers reached the opener, though each tap made its own
    // request.
    EXPECT_EQ(opened, std::vector<std::string>{"https://plonkett.example.org/privacy"});
    EXPECT_EQ(privacy->requestCount, 3);
    Engine::Application::SetUrlOpener(nullptr);

    // A build with no address offers no link that could only fail.
    privacy->offered = false;
    // Settings is left and entered again, so the link is judged on a fresh showing of the screen.
    Key(Engine::KeyCode::Escape);
    ASSERT_TRUE(WaitForScreen(ScreenType::LevelSelect));
    Tap("LevelSelectScreen/TopRight/Settings");
    ASSERT_TRUE(WaitForScreen(ScreenType::Settings));
    EXPECT_FALSE(Shown("SettingsScreen/Privacy"));
}

// Full screen can change without the toggle (a key, or a browser leaving it): the caption follows.
TEST_F(SettingsScreen, FullscreenCaptionFollowsTheWindowWhereverItChanged) {
    ASSERT_TRUE(Engine::Window::Open({640, 360, false, true}));
    OpenSettings();
    EXPECT_EQ(Text("SettingsScreen/Fullscreen/Caption"), "Fullscreen: Off");
    // Changed on the window itself and not through the button, so the caption can only be right if
    // the screen watches the window. One step is enough for it to follow.
    Engine::Window::SetFullscreen(true);
    ASSERT_TRUE(Engine::Window::fullscreen()) << "the offscreen window takes full screen";
    Step();
    EXPECT_EQ(Text("SettingsScreen/Fullscreen/Caption"), "Fullscreen: On");
    Engine::Window::SetFullscreen(false);
    Step();
    EXPECT_EQ(Text("SettingsScreen/Fullscreen/Caption"), "Fullscreen: Off");
    Engine::Window::Close();
}

TEST_F(SettingsScreen, CreditsHaveOneBlockPerTitleInTheTableInOrder) {
    OpenSettings();
    Tap("SettingsScreen/Credits");
    ASSERT_TRUE(WaitForScreen(ScreenType::Credits));
    auto* credits = dynamic_cast<Plonkett::Screens::CreditsScreen*>(Current());
    // Titles are numbered from 0 without gaps, and counting stops at the first missing key: with
    // 0, 1 and 2 present and 3 absent, three blocks are expected.
    int expected = 0;
    while (Halverd::Localization::Localization::Contains("creditblock_title_" + std::to_string(expected)))
        ++expected;
    ASSERT_GT(expected, 1);
    EXPECT_EQ(credits->BlockCount(), expected);
    Engine::GameObject* container = Find("CreditsScreen/CreditBlocks");
    // Fatal, so that the loop below never asks for a child that is not there.
    ASSERT_EQ(container->childCount(), expected);
    for (int n = 0; n < expected; ++n)
        EXPECT_EQ(container->GetChild(n)->Find("Title")->GetComponent<Engine::Label>()->text(),
                  Halverd::Localization::Localization::Get("creditblock_title_" + std::to_string(n)));
    EXPECT_NE(container->GetChild(2)->Find("Content")->GetComponent<Engine::Label>()->text().find("SDL2 "),
              std::string::npos);
}

} // namespace
