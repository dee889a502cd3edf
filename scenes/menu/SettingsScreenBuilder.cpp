// The settings screen: two volume rows, the language row, fullscreen and privacy, the Controls and
// Comfort pages, then back and credits.
#include "MainMenuScene.h"
#include "engine/render/Label.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "localization/LocalizationData.h"
#include "localization/PseudoLocale.h"
#include "localization/ui/LocalizedLabel.h"
#include "menu/MenuScreenParts.h"
#include "ui/ComfortPanel.h"
#include "ui/ControlsPanel.h"
#include "ui/InlineMessage.h"
#include "ui/screens/SettingsScreen.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Scenes::Menu;
using Plonkett::UI::MenuStyle;
namespace Screens = Plonkett::Screens;

namespace {

// Row labels are 420 wide and right-aligned about this centre, so their text ends at -390 + 210 =
// -180. The sliders are 600 wide about CONTROL_X and begin at 190 - 300 = -110, which leaves a gap
// of 70. Moving one of these constants alone changes that gap.
constexpr float LABEL_X = -390.0f;
constexpr float CONTROL_X = 190.0f;
constexpr float CONTROL_WIDTH = 640.0f;

Label* RowLabel(GameObject* parent, const char* name, const std::string& path, float y) {
    Label* label = LocalizedText(parent, name, path, {LABEL_X, y}, {420.0f, 100.0f}, MenuStyle::BODY_SIZE,
                                 MenuStyle::Text());
    label->m_HorizontalAlignment = Label::HorizontalAlignment::Right;
    return label;
}

// Adds the label and the slider at the same height and ties the slider to a member function of the
// screen, so one helper serves both music and effects. The slider is returned for the caller to
// store in the screen; its starting value is not set here.
Slider* VolumeRow(Screens::SettingsScreen* screen, const char* name, const std::string& path, float y,
                  void (Screens::SettingsScreen::*handler)(float)) {
    RowLabel(screen->gameObject(), name, path, y);
    Slider* slider = VolumeSlider(screen->gameObject(), (std::string(name) + "Slider").c_str(),
                                  {CONTROL_X, y}, CONTROL_WIDTH - 40.0f);
    // The callback holds a Ref and tests it before each call, so a value change that finds the
    // screen gone does nothing.
    Ref<Screens::SettingsScreen> target(screen);
    slider->onValueChanged.Add([target, handler](float v) {
        if (target) (target.get()->*handler)(v);
    });
    return slider;
}

/// The list of languages over the screen: each language's button in its own name, in three columns,
/// with a mark beside the current one. Opened by the Language row's button; a choice or the back key
/// closes it.
GameObject* LanguageList(Screens::SettingsScreen* screen) {
    // A full-size child of the screen that is built once and then shown or hidden. Its buttons
    // call back into the screen instead of hiding the list themselves, so the screen stays in
    // charge of opening and closing it.
    GameObject* shade = GameObject::Create("LanguageList", screen->gameObject());
    RectTransform::Of(shade)->Stretch();
    shade->AddComponent<Image>()->SetColor(MenuStyle::Background().WithAlpha(0.9f));
    MenuStyle::Box(shade, "Panel", {0.0f, 10.0f}, {1560.0f, 780.0f}, MenuStyle::Panel(), 36.0f);
    LocalizedText(shade, "Title", "settings_language", {0.0f, 320.0f}, {1200.0f, 100.0f},
                  MenuStyle::TITLE_SIZE * 0.75f, MenuStyle::Gold());
    // The vector below stores addresses of the languages, so this object has to stay alive until
    // the loop has read their codes and names. No pointer into it is kept after the function
    // returns.
    const auto shipped = Halverd::Localization::LocalizationData::Shipped();
    std::vector<const Halverd::Localization::Language*> languages;
    // The pseudo locale is passed over, so it gets neither a button nor a mark.
    for (const auto& language : shipped.Languages())
        if (language.Culture() != Halverd::Localization::PseudoLocale::CULTURE)
            languages.push_back(&language);
    constexpr int COLUMNS = 3;
    const Vector2 size{460.0f, MenuStyle::BUTTON_HEIGHT};
    Button* first = nullptr;
    Ref<Screens::SettingsScreen> target(screen);
    for (size_t i = 0; i < languages.size(); ++i) {
        // The column is cast to float before 1 is taken away, because i is unsigned and column 0
        // would wrap round otherwise. The columns land at -500, 0 and 500.
        const float x = (static_cast<float>(i % COLUMNS) - 1.0f) * 500.0f;
        // The integer division gives the row, and rows go down by 150. For i = 4 the column is 1
        // and the row is 1, so the button sits at (0, 20). Three rows end at -130; a fourth at
        // -280 would meet the Close button in the middle column.
        const float y = 170.0f - static_cast<float>(i / COLUMNS) * 150.0f;
        // A copy of the code, which the click handler copies again, so the handler doesn't depend
        // on the language table after this function ends.
        const std::string code = languages[i]->Culture();
        // The caption is the language's own name, the same whatever the current language.
        Button* button = MenuStyle::MakeButton(shade, code.c_str(), languages[i]->Name(), {x, y}, size,
                                               MenuStyle::Background());
        button->onClick.Add([target, code] {
            if (target) target->Evt_SetLanguage(code);
        });
        // The first language in table order takes the focus when the list opens; with an empty
        // table this stays null.
        if (!first) first = button;
        // A thin bar 76 below the button's centre. Each language gets one here, and the code
        // stored with it below lets the screen match a mark to the current language.
        Image* mark = MenuStyle::Box(shade, (code + "Mark").c_str(), {x, y - 76.0f}, {120.0f, 8.0f},
                                     MenuStyle::Accent(), 4.0f);
        mark->m_RaycastTarget = false;
        screen->m_LanguageMarks.emplace_back(code, Ref<GameObject>(mark->gameObject()));
    }
    Button* close = LocalizedButton(shade, "Close", "button_close", {0.0f, -290.0f},
                                    {400.0f, MenuStyle::BUTTON_HEIGHT}, MenuStyle::Accent());
    close->onClick.Add([target] {
        if (target) target->Evt_CloseLanguageList();
    });
    shade->AddComponent<FocusScope>()->m_FirstSelected = first;
    shade->SetActive(false);
    return shade;
}

// The title and text are created empty and handed to the InlineMessage, which sits on the shade
// itself. The close button goes through Evt_Close on that component, so closing stays its
// business, not this builder's.
UI::InlineMessage* MessagePanel(GameObject* screen) {
    GameObject* shade = GameObject::Create("PrivacyMessage", screen);
    RectTransform::Of(shade)->Stretch();
    shade->AddComponent<Image>()->SetColor(MenuStyle::Background().WithAlpha(0.8f));
    MenuStyle::Box(shade, "Panel", {}, {1100.0f, 520.0f}, MenuStyle::Panel(), 36.0f);
    auto* message = shade->AddComponent<UI::InlineMessage>();
    message->m_Title = MenuStyle::Text(shade, "Title", "", {0, 170.0f}, {1000.0f, 100.0f},
                                       MenuStyle::TITLE_SIZE * 0.75f, MenuStyle::Gold());
    message->m_Text =
        MenuStyle::Text(shade, "Text", "", {0, 20.0f}, {980.0f, 180.0f}, 44.0f, MenuStyle::Text());
    Button* close = LocalizedButton(shade, "Close", "button_close", {0, -170.0f},
                                    {340.0f, MenuStyle::BUTTON_HEIGHT}, MenuStyle::Accent());
    shade->AddComponent<FocusScope>()->m_FirstSelected = close;
    Ref<UI::InlineMessage> target(message);
    close->onClick.Add([target] {
        if (target) target->Evt_Close();
    });
    shade->SetActive(false);
    return message;
}

/// A page over the settings (Controls, Comfort), opened by its button and closed by its own back button.
template <typename TPanel> GameObject* PageOverlay(GameObject* screen, const char* name) {
    // TPanel needs a static Build that takes the parent object and returns the panel, and an
    // OnClose event to which a handler without arguments can be added.
    GameObject* shade = GameObject::Create(name, screen);
    RectTransform::Of(shade)->Stretch();
    shade->AddComponent<Image>()->SetColor(MenuStyle::Background().WithAlpha(0.92f));
    TPanel* panel = TPanel::Build(shade);
    Ref<GameObject> target(shade);
    // Closing hides the page and doesn't destroy it, so PageButton can show the same object again
    // on the next click.
    panel->OnClose.Add([target] {
        if (target) target->SetActive(false);
    });
    shade->SetActive(false);
    return shade;
}

/// The button that opens a page made by PageOverlay.
void PageButton(Button* button, GameObject* page) {
    Ref<GameObject> target(page);
    button->onClick.Add([target] {
        if (target) target->SetActive(true);
    });
}

} // namespace

// Builds the screen from top to bottom and fills in the fields that SettingsScreen works with. The
// three rows stand 130 apart at 250, 120 and -10, and the paired buttons follow at -160, -280 and
// -400.
GameObject* BuildSettingsScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::SettingsScreen>(screens, "SettingsScreen");
    GameObject* g = screen->gameObject();
    Heading(g, "settings_title");
    screen->m_MusicSlider =
        VolumeRow(screen, "Music", "settings_music", 250.0f, &Screens::SettingsScreen::Evt_SetMusicVolume);
    screen->m_SFXSlider =
        VolumeRow(screen, "Effects", "settings_sfx", 120.0f, &Screens::SettingsScreen::Evt_SetSFXVolume);
    RowLabel(g, "Language", "settings_language", -10.0f);
    // Left of the sliders' centre, so that the pad's Down from it reaches Controls and Up from Back
    // reaches it.
    Button* language = MenuStyle::MakeButton(g, "LanguageButton", "", {CONTROL_X - 80.0f, -10.0f},
                                             {460.0f, MenuStyle::BUTTON_HEIGHT}, MenuStyle::Panel());
    // The button is made with an empty caption and no text path, so the screen gets the label to
    // write the language into. The child is looked up by the name "Caption"; if it isn't found,
    // the field is left as it was.
    if (GameObject* caption = language->gameObject()->Find("Caption"))
        screen->m_LanguageLabel = caption->GetComponent<Label>();
    language->onClick.Add([target = Ref<Screens::SettingsScreen>(screen)] {
        if (target) target->Evt_OpenLanguageList();
    });

    // Buttons of this width sit in two columns centred at -300 and 300. They cover -580 to -20 and
    // 20 to 580, so 40 is left between them.
    const Vector2 wide{560.0f, MenuStyle::BUTTON_HEIGHT};
    Button* fullscreen =
        ScreenButton(screen, g, "Fullscreen", "settings_fullscreen", {-300.0f, -160.0f}, wide,
                     MenuStyle::Panel(), &Screens::SettingsScreen::Evt_ToggleFullscreen);
    // The screen gets the button's object as well as its caption, so it can act on the whole
    // button apart from the text.
    screen->m_FullscreenButton = fullscreen->gameObject();
    if (GameObject* caption = fullscreen->gameObject()->Find("Caption")) {
        // The caption names the state, so the screen writes it rather than the table alone.
        caption->GetComponent<Ostrel::UI::LocalizedLabel>()->m_LocalizedString.clear();
        screen->m_FullscreenLabel = caption->GetComponent<Label>();
    }
    screen->m_PrivacyButton = ScreenButton(screen, g, "Privacy", "settings_privacy", {300.0f, -160.0f}, wide,
                                           MenuStyle::Panel(), &Screens::SettingsScreen::Evt_PrivacyClick)
                                  ->gameObject();
    Button* back = ScreenButton(screen, g, "Back", "button_back", {-300.0f, -400.0f}, wide,
                                MenuStyle::Panel(), &Screens::SettingsScreen::Evt_BackButtonClick);
    ScreenButton(screen, g, "Credits", "settings_credits", {300.0f, -400.0f}, wide, MenuStyle::Accent(),
                 &Screens::SettingsScreen::Evt_CreditsButtonClick);
    // Controls and Comfort are plain localized buttons without a screen handler: PageButton below
    // gives them their click action once their pages exist.
    Button* controlsButton =
        LocalizedButton(g, "Controls", "settings_controls", {-300.0f, -280.0f}, wide, MenuStyle::Panel());
    Button* comfortButton =
        LocalizedButton(g, "Comfort", "comfort_title", {300.0f, -280.0f}, wide, MenuStyle::Panel());
    // The pages are drawn over every other element of the screen, so they come after them.
    PageButton(controlsButton, PageOverlay<UI::ControlsPanel>(g, "ControlsOverlay"));
    PageButton(comfortButton, PageOverlay<UI::ComfortPanel>(g, "ComfortOverlay"));
    // The message and the language list are created after the pages and the buttons for the same
    // reason: they have to cover what lies under them.
    screen->m_SimpleMessageOverlay = MessagePanel(g);
    screen->m_LanguageList = LanguageList(screen);
    // ScreenRoot turns off selection on enable in the screen's focus scope, so the first selection
    // is handed to the screen here. The slider has to be built before this line.
    screen->m_InitialFocus = screen->m_MusicSlider.get();
    (void)back;
    return g;
}

} // namespace Plonkett::Scenes
