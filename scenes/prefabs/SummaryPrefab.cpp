/*
 * Builds the game-over summary as one state object with two cards: an offer to continue and a
 * score tally. BuildSummaryState creates the state component first, because both panel builders
 * write their panel component back into it, then hangs both panels under a Cards layer that the
 * clips slide as one. Buttons name their handlers and clips name their objects and events by plain
 * strings, which the compiler cannot check, so a rename has to be made on both sides.
 */
#include "prefabs/SummaryPrefab.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "game/SummaryContinuePanel.h"
#include "game/SummaryScorePanel.h"
#include "game/states/State_GameSummary.h"
#include "prefabs/FlowKit.h"
#include "ui/MenuStyle.h"

namespace Plonkett::Scenes {

using namespace Engine;
using Plonkett::UI::MenuStyle;

namespace {

// The offsets below are laid out against this size: half of it is 590 by 380, and the rows and
// buttons have to stay within that.
constexpr Vector2 CARD{1180.0f, 760.0f};
constexpr Vector2 WIDE_BUTTON{460.0f, MenuStyle::BUTTON_HEIGHT};
// Sets the slide's length, the hold of alpha, the time of the second event and the first key of
// the title's bounce, so changing it moves them together.
constexpr float SLIDE_SECONDS = 0.45f;

/// The card a panel draws on, with the "Game Over" heading.
GameObject* Card(GameObject* panel) {
    GameObject* card = MenuStyle::Box(panel, "Card", {}, CARD, MenuStyle::Panel(), 40.0f)->gameObject();
    MenuStyle::Box(card, "Edge", {0.0f, CARD.y * 0.5f - 6.0f}, {CARD.x - 80.0f, 6.0f}, MenuStyle::Accent(),
                   3.0f);
    FlowKit::Caption(card, "Title", "summary_gameOver", {0.0f, 280.0f}, {CARD.x - 80.0f, 120.0f},
                     MenuStyle::TITLE_SIZE, MenuStyle::Text());
    return card;
}

// Fills the panel component from the objects on its card and, last, stores that component on the
// state. The links are passed on as they come, without a null check.
void BuildContinuePanel(GameObject* cards, Game::State_GameSummary* summary, const SummaryLinks& links) {
    GameObject* panel = FlowKit::Layer(cards, "ContinuePanel");
    GameObject* card = Card(panel);
    FlowKit::Caption(card, "Question", "summary_continueTitle", {0.0f, 165.0f}, {CARD.x - 80.0f, 80.0f},
                     MenuStyle::BODY_SIZE * 1.2f, MenuStyle::Gold());
    FlowKit::Caption(card, "Message", "summary_continueMsg", {0.0f, 95.0f}, {CARD.x - 160.0f, 70.0f},
                     MenuStyle::BODY_SIZE * 0.85f, MenuStyle::Muted());
    auto* continuePanel = panel->AddComponent<Game::SummaryContinuePanel>();
    continuePanel->m_LivesHeldLabel =
        MenuStyle::Text(card, "LivesHeld", "", {0.0f, 30.0f}, {CARD.x - 160.0f, 60.0f},
                        MenuStyle::BODY_SIZE * 0.85f, MenuStyle::Text());
    continuePanel->m_RestartState = links.restartState;
    continuePanel->m_EarnLivesOverlay = links.earnLives;
    continuePanel->m_ContinueButton = FlowKit::HandlerButton(
        card, "Continue", "summary_useLife", {0.0f, -80.0f}, {620.0f, MenuStyle::BUTTON_HEIGHT},
        MenuStyle::Accent(), panel, "Event_OnContinueGameClick");
    // Each panel owns the focus while it shows; using a life is the default (No Thanks without one).
    panel->AddComponent<FocusScope>()->m_FirstSelected = continuePanel->m_ContinueButton;
    // At 460 wide and 260 to either side of the centre, the two lower buttons leave a gap of 60
    // and end at 490, inside the card's 590.
    FlowKit::HandlerButton(card, "EarnLives", "summary_earnLives", {-260.0f, -240.0f}, WIDE_BUTTON,
                           MenuStyle::Cyan(), panel, "Event_OnEarnLivesClick");
    FlowKit::HandlerButton(card, "Cancel", "summary_noThanks", {260.0f, -240.0f}, WIDE_BUTTON,
                           MenuStyle::Background(), panel, "Event_OnCancelClick");
    summary->m_ContinuePanel = continuePanel;
}

// Returns only the value label, which the caller stores on the panel component. The caption spans
// -400 to 100 and the value 120 to 380, so they do not overlap in a row 820 wide.
Label* TallyRow(GameObject* card, const char* name, const char* path, float y) {
    GameObject* row = MenuStyle::Box(card, name, {0.0f, y}, {820.0f, 84.0f},
                                     MenuStyle::Background().WithAlpha(0.45f), 24.0f)
                          ->gameObject();
    Label* caption = FlowKit::Caption(row, "Caption", path, {-150.0f, 0.0f}, {500.0f, 84.0f},
                                      MenuStyle::BODY_SIZE, MenuStyle::Muted());
    caption->m_HorizontalAlignment = Label::HorizontalAlignment::Left;
    Label* value = MenuStyle::Text(row, "Value", "0", {250.0f, 0.0f}, {260.0f, 84.0f},
                                   MenuStyle::BODY_SIZE * 1.1f, MenuStyle::Text());
    value->m_HorizontalAlignment = Label::HorizontalAlignment::Right;
    return value;
}

void BuildScorePanel(GameObject* cards, Game::State_GameSummary* summary, const SummaryLinks& links) {
    GameObject* panel = FlowKit::Layer(cards, "ScorePanel");
    GameObject* card = Card(panel);
    auto* score = panel->AddComponent<Game::SummaryScorePanel>();
    // Rows are 84 high and 100 apart, which leaves 16 between them; a fourth at -150 would run
    // into the star line at -140.
    score->m_ScoreLabel = TallyRow(card, "ScoreRow", "summary_score", 150.0f);
    score->m_ObstaclesLabel = TallyRow(card, "ObstaclesRow", "summary_obstacles", 50.0f);
    score->m_LivesLabel = TallyRow(card, "LivesRow", "summary_lives", -50.0f);
    score->m_RestartState = links.restartState;
    score->m_HighScoresOverlay = links.highScores;

    // Star and caption share this parent so that the pop scales them together and one pointer on
    // the panel component covers both.
    GameObject* star = GameObject::Create("HighScoreStar", card);
    RectTransform::Of(star)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -140.0f}, {820.0f, 80.0f});
    MenuStyle::Text(star, "Star", "\u2605", {-330.0f, 0.0f}, {90.0f, 90.0f}, 84.0f, MenuStyle::Gold());
    FlowKit::Caption(star, "Caption", "summary_newHighScore", {40.0f, 0.0f}, {640.0f, 80.0f},
                     MenuStyle::BODY_SIZE, MenuStyle::Gold());
    AnimationClip pop = Clips::ScalePop(0.35f, 1.25f);
    pop.SetName("Pop");
    FlowKit::Animate(star, {std::move(pop)});
    score->m_HighScoreStar = star;
    score->m_HighScoreFireworks =
        FlowKit::Fireworks(panel, "Fireworks", {0.0f, 380.0f}, {MenuStyle::Gold(), MenuStyle::Accent()},
                           false, links.effectsLayer);

    // Four buttons along the card's foot: restart, the table, the round again, the menu.
    const Vector2 button{265.0f, MenuStyle::BUTTON_HEIGHT};
    // Centres 282 apart with buttons 265 wide leave gaps of 17; the outer two end at 555.5, inside
    // the card's 590.
    panel->AddComponent<FocusScope>()->m_FirstSelected =
        FlowKit::HandlerButton(card, "Restart", "summary_restart", {-423.0f, -280.0f}, button,
                               MenuStyle::Accent(), panel, "Evt_OnRestartClick");
    FlowKit::HandlerButton(card, "HighScores", "summary_highscores", {-141.0f, -280.0f}, button,
                           MenuStyle::Cyan(), panel, "Evt_HighScoresClickClick");
    score->m_WatchReplayButton =
        FlowKit::HandlerButton(card, "WatchReplay", "replay_watch", {141.0f, -280.0f}, button,
                               MenuStyle::Gold(), panel, "Evt_WatchReplayClick")
            ->gameObject();
    FlowKit::HandlerButton(card, "Menu", "summary_menu", {423.0f, -280.0f}, button, MenuStyle::Background(),
                           panel, "Evt_MenuBtnClick");
    panel->SetActive(false); // the summary shows the continue offer first
    summary->m_ScorePanel = score;
}

} // namespace

// The links struct is read only during this call, so it may be a temporary, but the objects it
// points to are handed on to the components built here.
Game::State_GameSummary* BuildSummaryState(GameObject* machine, const SummaryLinks& links) {
    GameObject* g = FlowKit::Layer(machine, "GameSummary");
    g->AddComponent<CanvasGroup>();
    auto* summary = g->AddComponent<Game::State_GameSummary>();
    summary->m_ModalBlocker = links.blocker;
    summary->m_TouchTracker = links.tracker;
    GameObject* cards = FlowKit::Layer(g, "Cards");
    cards->AddComponent<CanvasGroup>();
    BuildContinuePanel(cards, summary, links);
    BuildScorePanel(cards, summary, links);
    // Swallows every tap while a continue hands the round back.
    GameObject* block = FlowKit::Layer(g, "UITouchBlockOverlay");
    MenuStyle::FillImage(block, "Catcher", Color::clear());
    summary->UITouchBlockOverlay = block;

    // The slide moves the Cards child and not the whole state, so the touch blocker beside it
    // stays in place.
    AnimationClip in = FlowKit::SlideUp("SlideIn", "Cards", 900.0f, SLIDE_SECONDS);
    in.Float("", "alpha", AnimationCurve::Constant(0.0f, SLIDE_SECONDS, 1.0f)); // undoes the last exit
    in.StartEvent("Event_AnimSlideBegin").Event(SLIDE_SECONDS, "Event_AnimLogoBounce");
    // The path repeats the names given to the objects above. Once the slide ends at 0.45 s, the
    // title widens to 1.15 at 0.57 s and is back to 1 at 0.75 s.
    in.Curve("Cards/ContinuePanel/Card/Title", AnimatedProperty::LocalScaleX,
             AnimationCurve{{SLIDE_SECONDS, 1.0f, 0, 0},
                            {SLIDE_SECONDS + 0.12f, 1.15f, 0, 0},
                            {SLIDE_SECONDS + 0.3f, 1.0f, 0, 0}});
    // Height shrinks to 0.88 just as width peaks at 1.15, which reads as a squash: the product is
    // about 1.01, so the area hardly changes.
    in.Curve("Cards/ContinuePanel/Card/Title", AnimatedProperty::LocalScaleY,
             AnimationCurve{{SLIDE_SECONDS, 1.0f, 0, 0},
                            {SLIDE_SECONDS + 0.12f, 0.88f, 0, 0},
                            {SLIDE_SECONDS + 0.3f, 1.0f, 0, 0}});
    AnimationClip out = Clips::SlideOut(Clips::Edge::Bottom, 900.0f, 0.35f, {}, "Cards");
    out.SetName("TransitionOut");
    // Fades over the same 0.35 s as the slide and leaves alpha at 0, which is why the entry clip
    // has to hold it at 1.
    out.Float("", "alpha", AnimationCurve::EaseInOut(0.0f, 1.0f, 0.35f, 0.0f));
    out.EndEvent("Event_AnimTransOutComplete");
    FlowKit::Animate(g, {std::move(in), std::move(out)});
    return summary;
}

} // namespace Plonkett::Scenes
