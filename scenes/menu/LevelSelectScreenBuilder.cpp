// The level select screen: a carousel of level cards over a large picture of the chosen level, the lock
// hint or the level's records under it, and the mode, play and high-score buttons along the bottom.
#include "MainMenuScene.h"
#include "engine/render/Label.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameLevelDefinition.h"
#include "menu/LevelThumbnailArt.h"
#include "menu/LivesWidgetBuilder.h"
#include "menu/MenuScreenParts.h"
#include "ui/FocusRing.h"
#include "ui/GameModeColorToggle.h"
#include "ui/GameModeVisibilityToggle.h"
#include "ui/LevelSelectList.h"
#include "ui/LevelSelectListItem.h"
#include "ui/LevelThumbnailStack.h"
#include "ui/LevelThumbnailStackItem.h"
#include "ui/UIUtil_CentreOnChild.h"
#include "ui/screens/LevelSelectScreen.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Scenes::Menu;
using Plonkett::UI::MenuStyle;
namespace Screens = Plonkett::Screens;

namespace {

constexpr Vector2 CARD{540.0f, 360.0f};
// Raised by 35 on the card, the picture keeps a margin of 20 at the top and both sides and leaves
// 90 at the bottom for the name.
constexpr Vector2 CARD_ART{500.0f, 250.0f};
constexpr float CARD_SPACING = 70.0f;
// Used for both the carousel and the large picture behind it, so that they stay centred on the
// same height.
constexpr float CAROUSEL_Y = 40.0f;

/// A padlock from shapes, `size` high.
GameObject* Padlock(GameObject* parent, const char* name, Vector2 at, float size) {
    GameObject* lock = GameObject::Create(name, parent);
    RectTransform::Of(lock)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
    // The shapes overlap in the order they are created: a full ellipse, a smaller one in the
    // background colour that turns it into a ring, then the body over the lower part. Reordering
    // them breaks the picture, and on a surface of another colour the hole would show as a disc.
    Image* shackle =
        MenuStyle::Box(lock, "Shackle", {0, size * 0.2f}, {size * 0.6f, size * 0.7f}, MenuStyle::Text());
    shackle->m_Shape = ImageShape::Ellipse;
    Image* hole =
        MenuStyle::Box(lock, "Hole", {0, size * 0.2f}, {size * 0.36f, size * 0.46f}, MenuStyle::Background());
    hole->m_Shape = ImageShape::Ellipse;
    MenuStyle::Box(lock, "Body", {0, -size * 0.18f}, {size * 0.8f, size * 0.55f}, MenuStyle::Gold(),
                   size * 0.1f);
    MenuStyle::Box(lock, "Keyhole", {0, -size * 0.18f}, {size * 0.1f, size * 0.22f}, MenuStyle::Background(),
                   size * 0.05f);
    // The padlock lies on top of a clickable card, so none of its parts may catch the pointer.
    for (Image* image : lock->GetComponentsInChildren<Image>(true))
        image->m_RaycastTarget = false;
    return lock;
}

void LevelCard(GameObject* content, const Game::GameLevelDefinition& level) {
    // Used for the object's name and for the language key, so each level needs a matching
    // "level_name_" entry.
    const std::string name = Game::ToString(level.Id);
    GameObject* card = GameObject::Create(("Card" + name).c_str(), content);
    RectTransform::Of(card)->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {}, CARD);
    // The gold glow of the selected card sits behind everything else.
    Image* glow = MenuStyle::Box(card, "SelectedArt", {}, CARD + Vector2{28, 28}, MenuStyle::Gold(), 40.0f);
    // The glow reaches 14 beyond the card on each side; without this, that border would also take
    // clicks.
    glow->m_RaycastTarget = false;
    Image* face = MenuStyle::Box(card, "Face", {}, CARD, MenuStyle::Panel(), 28.0f);
    BuildLevelArt(card, level.Id, CARD_ART)->transform().SetLocalPosition({0, 35.0f, 0});
    Label* label = LocalizedText(card, "Name", "level_name_" + name, {0, -CARD.y * 0.5f + 50.0f},
                                 {CARD.x - 40.0f, 70.0f}, MenuStyle::BODY_SIZE, MenuStyle::Text());
    GameObject* locked = GameObject::Create("Locked", card);
    RectTransform::Of(locked)->Stretch();
    // Covers exactly the picture, same place and size, so that the name of a locked level stays
    // readable.
    Image* veil =
        MenuStyle::Box(locked, "Veil", {0, 35.0f}, CARD_ART, MenuStyle::Background().WithAlpha(0.7f), 16.0f);
    veil->m_RaycastTarget = false;
    Padlock(locked, "Padlock", {0, 35.0f}, 130.0f);
    // Sits at the same height as the padlock. Neither overlay is hidden here; both are handed to
    // the list item below.
    GameObject* soon = GameObject::Create("ComingSoon", card);
    RectTransform::Of(soon)->Stretch();
    Image* pill = MenuStyle::Box(soon, "Pill", {0, 35.0f}, {360.0f, 80.0f}, MenuStyle::Accent(), 40.0f);
    pill->m_RaycastTarget = false;
    LocalizedText(soon, "Text", "levelselect_comingsoon_tag", {0, 35.0f}, {340.0f, 70.0f}, 44.0f,
                  MenuStyle::Text());

    auto* button = card->AddComponent<Button>();
    // The face is the graphic that takes the press and its tint; the veil and the pill over it let
    // the pointer through.
    button->SetTargetGraphic(face);
    // Normal and selected look the same on purpose of the glow: selection is shown by SelectedArt,
    // and the tint is left for the press.
    button->m_Colors.normalColor = Color::white();
    button->m_Colors.selectedColor = Color::white();
    button->m_Colors.pressedColor = Color{0.8f, 0.8f, 0.85f, 1.0f};
    // The carousel takes the arrow keys; the cards are reached by touch and the pointer.
    button->m_Navigation.mode = Navigation::Mode::None;
    auto* item = card->AddComponent<UI::LevelSelectListItem>();
    item->m_LevelId = level.Id;
    item->m_Label = label;
    item->m_LockedIcon = locked;
    item->m_SelectedArt = glow->gameObject();
    item->m_ComingSoonTag = soon;
}

/// "Locked" dims the picture, "Unlocked" brings it up.
std::shared_ptr<AnimatorController> ThumbnailController() {
    auto controller = std::make_shared<AnimatorController>();
    auto fadeTo = [](const char* name, float alpha) {
        AnimationClip clip;
        clip.SetName(name).SetLength(0.3f);
        // The empty path means the object that carries the Animator, so its CanvasGroup must be on
        // that same object. Both clips start from 0, so a picture fades in from nothing even when
        // it changes from one state to the other. The curve ends at 0.3, the clip's length.
        clip.Float("", "alpha", AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, alpha));
        return clip;
    };
    // Even unlocked, the picture stops at 0.2, so it stays a faint backdrop behind the cards;
    // locked, it stops at 0.08. State names come from LevelThumbnailStackItem's constants and must
    // not be typed separately.
    controller->AddState(UI::LevelThumbnailStackItem::UNLOCKED_STATE,
                         fadeTo(UI::LevelThumbnailStackItem::UNLOCKED_STATE, 0.2f));
    controller->AddState(UI::LevelThumbnailStackItem::LOCKED_STATE,
                         fadeTo(UI::LevelThumbnailStackItem::LOCKED_STATE, 0.08f));
    return controller;
}

UI::LevelThumbnailStack* ThumbnailStack(GameObject* screen) {
    GameObject* stackObject = GameObject::Create("LevelThumbnailStack", screen);
    RectTransform::Of(stackObject)->Stretch();
    GameObject* container = GameObject::Create("ScaleContainer", stackObject);
    RectTransform::Of(container)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, CAROUSEL_Y}, {1280, 720});
    // Goes through the same LevelOrder as the carousel, and each picture also carries its level's
    // id, as the cards do.
    for (const auto& level : Game::GameLevelDefinition::LevelOrder()) {
        GameObject* item = GameObject::Create(("Thumb" + Game::ToString(level.Id)).c_str(), container);
        RectTransform::Of(item)->Stretch();
        // Starts invisible, so the pictures do not all show on top of each other before their
        // animators take over.
        item->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
        BuildLevelBackdrop(item, level.Id)->GetComponent<RectTransform>()->Stretch();
        auto* animator = item->AddComponent<Animator>();
        // Lets the fades run on even when game time is slowed or stopped.
        animator->updateMode = AnimatorUpdateMode::UnscaledTime;
        animator->SetController(ThumbnailController());
        item->AddComponent<UI::LevelThumbnailStackItem>()->m_LevelId = level.Id;
    }
    auto* stack = stackObject->AddComponent<UI::LevelThumbnailStack>();
    stack->m_ScaleContainer = RectTransform::Of(container);
    // The hint text is 1300 wide and starts at x = -650; the lock, 70 wide around -700, ends 15 to
    // its left. It stays hidden until there is something to hint at.
    stack->m_LockedIcon = Padlock(stackObject, "HintLock", {-700.0f, -250.0f}, 70.0f);
    stack->m_LockedIcon->SetActive(false);
    Label* hint = MenuStyle::Text(stackObject, "UnlockHint", "", {0, -250.0f}, {1300.0f, 110.0f}, 44.0f,
                                  MenuStyle::Gold());
    stack->m_UnlockDescLabel = hint;
    return stack;
}

UI::LevelSelectList* Carousel(GameObject* screen) {
    GameObject* view = GameObject::Create("Carousel", screen);
    // Anchored to both sides with an extra width of 0, so it spans the full screen width. The
    // extra 60 in height makes room for the focus frame, 56 taller than a card.
    RectTransform::Of(view)->Set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, CAROUSEL_Y}, {0, CARD.y + 60.0f});
    // Draws nothing, but gives the view a surface that a drag can start on between the cards.
    view->AddComponent<Image>()->SetColor(Color::clear());
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->m_Vertical = false;
    GameObject* content = GameObject::Create("Content", view);
    // Fixed at its left end with no width of its own; the size fitter widens it to hold the row.
    // Five cards, for example, need 5 * 540 + 4 * 70 = 2980.
    RectTransform::Of(content)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, CARD.y});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(CARD_SPACING);
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    content->AddComponent<ContentSizeFitter>()->m_HorizontalFit = FitMode::PreferredSize;
    scroll->SetContent(RectTransform::Of(content));
    for (const auto& level : Game::GameLevelDefinition::LevelOrder())
        LevelCard(content, level);
    // A frame at the centre slot shows that the arrow keys move the carousel.
    Image* ring = MenuStyle::Box(view, "FocusRing", {}, CARD + Vector2{56, 56},
                                 MenuStyle::Cyan().WithAlpha(0.9f), 48.0f);
    ring->m_RaycastTarget = false;
    // Moved behind the cards, so that only its border shows: it reaches 28 beyond a card, and the
    // selected card's glow covers the inner 14. As a child of the view and not of the content, it
    // stays put while the cards scroll.
    ring->transform().SetSiblingIndex(0);
    auto* snap = view->AddComponent<Corvane::UI::Utils::UIUtil_CentreOnChild>();
    // The ring shows the focus, so the control needs no transition of its own.
    snap->m_Transition = Transition::None;
    auto* focus = view->AddComponent<UI::FocusRing>();
    focus->m_Selectable = snap;
    focus->m_Ring = ring->gameObject();
    auto* list = content->AddComponent<UI::LevelSelectList>();
    // The list sits on the content and drives the view through this reference, which
    // BuildLevelSelectScreen also uses for the first focus.
    list->m_Scroller = snap;
    return list;
}

} // namespace

GameObject* BuildLevelSelectScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::LevelSelectScreen>(screens, "LevelSelectScreen");
    GameObject* g = screen->gameObject();
    // Built before the heading and the carousel so that it is drawn behind them.
    screen->m_LevelThumbnailStack = ThumbnailStack(g);
    Heading(g, "levelselect_title");
    screen->m_LevelSelectList = Carousel(g);
    // Takes the same rectangle as the stack's UnlockHint, so the two must not show text at the
    // same time.
    Label* info =
        MenuStyle::Text(g, "Records", "", {0, -250.0f}, {1300.0f, 110.0f}, 44.0f, MenuStyle::Text());
    screen->m_InfoLabel = info;

    GameObject* lives = BuildLivesWidget(g, {40.0f, 40.0f});
    Button* more = LocalizedButton(lives, "MoreLives", "levelselect_morelives_short", {0, 0},
                                   {110.0f, 110.0f}, MenuStyle::Accent());
    // Replaces the centred placement from LocalizedButton: the button now hangs from the widget's
    // top left corner, 24 to the right of the dial.
    RectTransform::Of(more->gameObject())
        ->Set({0, 1}, {0, 1}, {0, 1}, {LIVES_DIAL_SIZE + 24.0f, -5.0f}, {110.0f, 110.0f});
    // The handler keeps a Ref and tests it, so a click that arrives after the screen is gone does
    // nothing. The settings button does the same.
    more->onClick.Add([target = Ref<Screens::LevelSelectScreen>(screen)] {
        if (target) target->Evt_GetMoreLivesClick();
    });

    GameObject* topRight = GameObject::Create("TopRight", g);
    // A holder pinned 40 from the top right corner, so the gear can be placed at its centre and
    // still follow the corner on any screen size.
    RectTransform::Of(topRight)->Set({1, 1}, {1, 1}, {1, 1}, {-40.0f, -40.0f}, {130.0f, 130.0f});
    Button* settings = GearButton(topRight, "Settings", {}, 120.0f);
    settings->onClick.Add([target = Ref<Screens::LevelSelectScreen>(screen)] {
        if (target) target->Evt_SettingsClick();
    });

    const Vector2 wide{400.0f, MenuStyle::BUTTON_HEIGHT};
    // The whole bottom row shares this height. The side buttons are 400 wide at 470 and Play is
    // 440 wide in the middle, which leaves gaps of 50.
    const float y = -410.0f;
    Button* mode = ScreenButton(screen, g, "GameMode", "gamemode_single", {-470.0f, y}, wide,
                                MenuStyle::Panel(), &Screens::LevelSelectScreen::Evt_ToggleGameMode);
    // The button comes with the single player caption; a second one for versus is laid over it,
    // and the toggle holds both so that the one for the current mode can be shown. If no caption
    // is found, the button keeps its one text.
    if (GameObject* caption = mode->gameObject()->Find("Caption")) {
        Label* versus = LocalizedText(mode->gameObject(), "CaptionVersus", "gamemode_versus", {20.0f, 0},
                                      wide, MenuStyle::BODY_SIZE, MenuStyle::Text());
        // Both captions move 20 to the right to make room for the dot, whose centre is at x =
        // -150.
        caption->transform().SetLocalPosition({20.0f, 0, 0});
        auto* toggle = mode->gameObject()->AddComponent<UI::GameModeVisibilityToggle>();
        toggle->m_SinglePlayerItems.push_back(caption);
        toggle->m_LeftVsRightPlayerItems.push_back(versus->gameObject());
    }
    // White is just the start value; the colour toggle below holds the tint for each mode.
    Image* dot =
        MenuStyle::Box(mode->gameObject(), "ModeDot", {-wide.x * 0.5f + 50.0f, 0}, {34, 34}, Color::white());
    dot->m_Shape = ImageShape::Ellipse;
    dot->m_RaycastTarget = false;
    auto* tint = dot->gameObject()->AddComponent<UI::GameModeColorToggle>();
    tint->m_SinglePlayerColor = MenuStyle::Cyan();
    tint->m_LeftRightPlayerColor = MenuStyle::Accent();

    Button* play = ScreenButton(screen, g, "Play", "levelselect_play", {0, y},
                                {440.0f, MenuStyle::BUTTON_HEIGHT + 10.0f}, MenuStyle::Accent(),
                                &Screens::LevelSelectScreen::Evt_PlayClick);
    screen->m_PlayButton = play;
    Button* scores = ScreenButton(screen, g, "HighScores", "levelselect_highscores", {470.0f, y}, wide,
                                  MenuStyle::Panel(), &Screens::LevelSelectScreen::Evt_HighScoreClick);
    screen->m_HighScoreButton = scores->gameObject();
    // Focus starts on the carousel and not on Play, so the arrow keys move the cards at once. This
    // reads m_LevelSelectList, so the carousel must have been built by now.
    screen->m_InitialFocus = screen->m_LevelSelectList->m_Scroller.get();
    return g;
}

} // namespace Plonkett::Scenes
