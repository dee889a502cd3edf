/*
 * Builds the modal dialogs and the canvas object that holds an OverlaysManager. Each dialog starts
 * in MakeDialog, which returns a hidden root with a shade, a card and a focus scope; the builder
 * then adds its overlay component to that root and fills the component's fields with the labels
 * and buttons it makes on the card. Buttons find their handlers by name on the root, so the
 * component with those handlers belongs on the root and not on the card. Texts that change while
 * the game runs start empty or as placeholders and are reached through those fields.
 */
#include "prefabs/DialogPrefabs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/FlowKit.h"
#include "ui/MenuStyle.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/OverlaysManager.h"
#include "ui/overlays/QuitOverlay.h"
#include "ui/overlays/SimpleMessageOverlay.h"
#include "ui/overlays/StorageWarning.h"

namespace Plonkett::Scenes {

using namespace Engine;
using Plonkett::UI::MenuStyle;
namespace Overlays = Plonkett::UI::Overlays;

namespace {

constexpr float CARD_WIDTH = 1100.0f;
constexpr Vector2 CLOSE_SIZE{340.0f, MenuStyle::BUTTON_HEIGHT};

// The parts a builder still needs after MakeDialog: the root takes the overlay component and is
// the target of handler bindings, the card is the parent of the content, the group goes to the
// component, and the scope holds the first selection. These are plain pointers that own nothing.
struct Dialog {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    CanvasGroup* group = nullptr;
    FocusScope* scope = nullptr;
};

/// A hidden dialog: a shade that takes every tap, and a card that pops in when the dialog shows.
Dialog MakeDialog(GameObject* overlays, const char* name, float cardHeight, const char* titlePath) {
    Dialog d;
    d.root = FlowKit::Layer(overlays, name);
    d.group = d.root->AddComponent<CanvasGroup>();
    // Modal: while it shows, keys, pad and pointer reach only the dialog.
    d.scope = d.root->AddComponent<FocusScope>();
    // Added before the card, so the card is drawn over it.
    MenuStyle::FillImage(d.root, "Shade", MenuStyle::Background().WithAlpha(0.86f));
    Image* card = MenuStyle::Box(d.root, "Card", {}, {CARD_WIDTH, cardHeight}, MenuStyle::Panel(), 36.0f);
    d.card = card->gameObject();
    // The strip's top edge lies 3 below the card's: on a card 620 high its centre is at 304 and
    // its top at 307, against 310. It is 72 narrower than the card, twice the 36 given to the
    // card's Box.
    MenuStyle::Box(d.card, "Edge", {0.0f, cardHeight * 0.5f - 6.0f}, {CARD_WIDTH - 72.0f, 6.0f},
                   MenuStyle::Accent(), 3.0f);
    if (titlePath)
        FlowKit::Caption(d.card, "Title", titlePath, {0.0f, cardHeight * 0.5f - 90.0f},
                         {CARD_WIDTH - 80.0f, 110.0f}, MenuStyle::TITLE_SIZE * 0.8f, MenuStyle::Text());
    // The clip finds its target by the path "Card", so this has to match the name the card was
    // given above. The clip is renamed to "Show", the name by which it can be played.
    AnimationClip pop = Clips::ScalePop(0.28f, 1.06f, "Card");
    pop.SetName("Show");
    FlowKit::Animate(d.root, {std::move(pop)});
    // Hidden as the last step, so the builders add their content to a dialog that is already
    // inactive.
    d.root->SetActive(false);
    return d;
}

/// The close button, the dialog's first selection unless the dialog names another.
Button* CloseButton(const Dialog& d, float y, float x = 0.0f) {
    // The handler is bound by its name on the root, so each overlay that uses this button has to
    // provide Evt_CloseButton. The compiler can't catch a renamed handler here.
    Button* close = FlowKit::HandlerButton(d.card, "Close", "button_close", {x, y}, CLOSE_SIZE,
                                           MenuStyle::Background(), d.root, "Evt_CloseButton");
    if (!d.scope->m_FirstSelected) d.scope->m_FirstSelected = close;
    return close;
}

// An empty label that wraps, for sentences whose length changes with the language or the state of
// the dialog.
Label* Body(GameObject* parent, const char* name, Vector2 at, Vector2 size, Color color = MenuStyle::Text()) {
    Label* label = MenuStyle::Text(parent, name, "", at, size, MenuStyle::BODY_SIZE, color);
    label->m_WordWrap = true;
    return label;
}

} // namespace

Overlays::EarnLivesOverlay* BuildEarnLivesDialog(GameObject* overlays) {
    Dialog d = MakeDialog(overlays, "EarnLivesOverlay", 620.0f, "earnlives_title");
    auto* dialog = d.root->AddComponent<Overlays::EarnLivesOverlay>();
    dialog->m_DialogCanvasGroup = d.group;
    dialog->m_DescriptionLabel = Body(d.card, "Description", {0.0f, 70.0f}, {CARD_WIDTH - 140.0f, 160.0f});
    // The dialog sets this caption itself, by its state.
    dialog->m_WatchButton = MenuStyle::MakeButton(d.card, "Watch", "", {0.0f, -90.0f},
                                                  {520.0f, MenuStyle::BUTTON_HEIGHT}, MenuStyle::Accent());
    // Bound by name, like the close button: Evt_WatchAdClick is looked for on the root, where the
    // overlay component was added above.
    dialog->m_WatchButton->AddHandlerBinding(d.root, "Evt_WatchAdClick");
    dialog->m_WatchButtonLabel = dialog->m_WatchButton->gameObject()->GetComponentInChildren<Label>(true);
    // Centred at the same spot as the watch button, so the two would overlap if both were shown at
    // once.
    dialog->m_FeedbackLabel =
        Body(d.card, "Feedback", {0.0f, -90.0f}, {CARD_WIDTH - 140.0f, 140.0f}, MenuStyle::Gold());
    CloseButton(d, -230.0f);
    return dialog;
}

Overlays::HighScoresOverlay* BuildHighScoresDialog(GameObject* overlays) {
    Dialog d = MakeDialog(overlays, "HighScoresOverlay", 900.0f, "highscores_title");
    auto* dialog = d.root->AddComponent<Overlays::HighScoresOverlay>();
    dialog->m_DialogCanvasGroup = d.group;
    dialog->m_HighlightedScoreColor = MenuStyle::Gold();
    dialog->m_LevelNameLabel =
        MenuStyle::Text(d.card, "LevelName", "", {0.0f, 250.0f}, {CARD_WIDTH - 80.0f, 70.0f},
                        MenuStyle::BODY_SIZE, MenuStyle::Cyan());
    // Five rows 82 apart, from 160 down to -168; each is 70 high, which leaves 12 between them.
    // Even indices get the stronger background, so the first, third and fifth rows stand out.
    for (int i = 0; i < 5; ++i) {
        const float y = 160.0f - 82.0f * static_cast<float>(i);
        GameObject* row = MenuStyle::Box(d.card, "Row", {0.0f, y}, {760.0f, 70.0f},
                                         MenuStyle::Background().WithAlpha(i % 2 ? 0.25f : 0.5f), 20.0f)
                              ->gameObject();
        MenuStyle::Text(row, "Rank", std::to_string(i + 1) + ".", {-300.0f, 0.0f}, {100.0f, 70.0f},
                        MenuStyle::BODY_SIZE, MenuStyle::Muted());
        // Scores and dates are appended in the same pass, so index i in both lists means the same
        // row. Code that adds or reorders rows has to keep the two lists in step. The dashes stand
        // until a score is written.
        dialog->m_ScoreLabels.push_back(MenuStyle::Text(row, "Score", "---", {-60.0f, 0.0f}, {360.0f, 70.0f},
                                                        MenuStyle::BODY_SIZE, MenuStyle::Text()));
        dialog->m_DateLabels.push_back(MenuStyle::Text(row, "Date", "", {250.0f, 0.0f}, {260.0f, 70.0f},
                                                       MenuStyle::BODY_SIZE * 0.8f, MenuStyle::Muted()));
    }
    // Beside the best entry: that round played again, when it is kept.
    Button* watch = MenuStyle::MakeButton(d.card, "WatchBest", "\u25B6", {470.0f, 160.0f},
                                          {120.0f, MenuStyle::BUTTON_HEIGHT * 0.9f}, MenuStyle::Gold());
    // The button shares the height of the first row, 160. That row ends at 380 and the button
    // begins at 470 - 60 = 410, so they don't touch.
    watch->AddHandlerBinding(d.root, "Evt_WatchBestClick");
    if (Label* caption = watch->gameObject()->GetComponentInChildren<Label>(true))
        caption->SetColor(MenuStyle::Background());
    dialog->m_WatchBestButton = watch->gameObject();
    // Sharing through the folder beside the data folder; in the browser a download and the file picker.
    const Vector2 share{300.0f, MenuStyle::BUTTON_HEIGHT};
    // Export, Close and Import share one line at -340. They cover -540 to -240, -170 to 170 and
    // 240 to 540, which just fits a card reaching from -550 to 550.
    dialog->m_ExportButton = FlowKit::HandlerButton(d.card, "Export", "replay_export", {-390.0f, -340.0f},
                                                    share, MenuStyle::Background(), d.root, "Evt_ExportClick")
                                 ->gameObject();
    dialog->m_ImportButton = FlowKit::HandlerButton(d.card, "Import", "replay_import", {390.0f, -340.0f},
                                                    share, MenuStyle::Background(), d.root, "Evt_ImportClick")
                                 ->gameObject();
    CloseButton(d, -340.0f);
    return dialog;
}

Overlays::QuitOverlay* BuildQuitDialog(GameObject* overlays) {
    Dialog d = MakeDialog(overlays, "QuitOverlay", 520.0f, "quit_title");
    auto* dialog = d.root->AddComponent<Overlays::QuitOverlay>();
    // This text is fixed, so it comes from the language table and the overlay needs no field for
    // it.
    FlowKit::Localize(Body(d.card, "Message", {0.0f, 20.0f}, {CARD_WIDTH - 140.0f, 170.0f}), "quit_msg");
    // Opened by the back key, the dialog's default is to quit: the same key or Enter confirms.
    d.scope->m_FirstSelected =
        FlowKit::HandlerButton(d.card, "Quit", "quit_button", {200.0f, -170.0f}, CLOSE_SIZE,
                               MenuStyle::Accent(), d.root, "Evt_QuitButton");
    // CloseButton sets the first selection only when there is none, so the quit button chosen
    // above keeps it. The two buttons, 340 wide at -200 and 200, leave 60 between them.
    CloseButton(d, -170.0f, -200.0f);
    return dialog;
}

Overlays::SimpleMessageOverlay* BuildMessageDialog(GameObject* overlays) {
    // No title path is passed, so MakeDialog adds no caption; the empty title label made below
    // takes its place and can be given a different text for each message.
    Dialog d = MakeDialog(overlays, "SimpleMessageOverlay", 560.0f, nullptr);
    auto* dialog = d.root->AddComponent<Overlays::SimpleMessageOverlay>();
    dialog->m_TitleLabel = MenuStyle::Text(d.card, "Title", "", {0.0f, 190.0f}, {CARD_WIDTH - 80.0f, 110.0f},
                                           MenuStyle::TITLE_SIZE * 0.8f, MenuStyle::Text());
    dialog->m_MessageLabel = Body(d.card, "Message", {0.0f, 20.0f}, {CARD_WIDTH - 140.0f, 200.0f});
    // Kept as an object so that the overlay can reach the whole button, not just its click.
    dialog->m_CloseButton = CloseButton(d, -190.0f)->gameObject();
    return dialog;
}

void BuildStorageWarning(GameObject* overlays) {
    // The warning component sits on the overlays object, which nothing here hides, while the
    // dialog it points to starts inactive. This makes a message dialog of its own, apart from
    // others built by BuildMessageDialog.
    overlays->AddComponent<Overlays::StorageWarning>()->m_Message = BuildMessageDialog(overlays);
}

// Returns the inner stretched object and not the canvas: that is the one carrying the
// OverlaysManager, so dialogs built under the returned object become its children.
GameObject* BuildDialogsCanvas(GameObject* parent) {
    GameObject* canvas = GameObject::Create("DialogsUI", parent);
    canvas->AddComponent<Canvas>()->m_SortingOrder = 30;
    canvas->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    GameObject* dialogs = GameObject::Create("Dialogs", canvas);
    RectTransform::Of(dialogs)->Stretch();
    dialogs->AddComponent<Overlays::OverlaysManager>();
    return dialogs;
}

} // namespace Plonkett::Scenes
