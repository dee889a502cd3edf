/*
 * Builds the interface and the states a round runs through, and connects them to the round
 * controller. Two canvases carry it: the lower one holds the shade and the state machine's layers,
 * the upper one the dialogs. The clips made here find their targets by child name and report back
 * through named events, so clip, child and event names must be changed together. BuildRoundFlow
 * creates all the states first and links them afterwards, because the links run in loops between
 * waiting, count-down and play. The controller gets the machine and the states it enters by itself
 * at the very end.
 */
#include "prefabs/RoundFlowPrefab.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/app/RestingView.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fsm/BasicFSM.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/LevelRevealThumbnail.h"
#include "game/TouchTracker.h"
#include "game/controls/InputHints.h"
#include "game/states/State_GamePlay.h"
#include "game/states/State_GameSummary.h"
#include "game/states/State_StartAwaitingReady.h"
#include "game/states/State_StartCountDown.h"
#include "game/states/State_Unlocks.h"
#include "game/states/State_VersusGameOver.h"
#include "game/states/State_VersusPlayerScored.h"
#include "localization/ui/LocalizedLabel.h"
#include "menu/LevelThumbnailArt.h"
#include "prefabs/DialogPrefabs.h"
#include "prefabs/FlowKit.h"
#include "prefabs/SummaryPrefab.h"
#include "ui/AnimatedModalBlocker.h"
#include "ui/MenuStyle.h"
#include "ui/overlays/OverlaysManager.h"
#include <cmath>

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game;
using Corvane::Utils::BasicFSM::BasicFSMRoot;
using Plonkett::UI::MenuStyle;

namespace {

// Panels and shade sit here, under the dialogs. The gap between the two orders leaves room for the
// fireworks, which are drawn one step below the dialogs.
constexpr int FLOW_CANVAS_ORDER = 20;
constexpr int DIALOG_CANVAS_ORDER = 30;
constexpr Vector2 SMALL_BUTTON{340.0f, MenuStyle::BUTTON_HEIGHT};
/// Seconds per count-down step.
constexpr float COUNT_STEP = 0.6f;

GameObject* CanvasRoot(GameObject* root, const char* name, int order) {
    GameObject* g = GameObject::Create(name, root);
    g->AddComponent<Canvas>()->m_SortingOrder = order;
    g->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    return g;
}

/// A child placed at an anchor point of its parent (fractions of its size).
GameObject* Anchored(GameObject* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform::Of(g)->Set(anchor, anchor, {0.5f, 0.5f}, at, size);
    return g;
}

// Clears the flag only on graphics that exist at the time of the call. Builders therefore call it
// after their decoration and before their buttons; a button made earlier would stop answering to
// taps.
void NoTaps(GameObject* g) {
    for (Graphic* graphic : g->GetComponentsInChildren<Graphic>(true))
        graphic->m_RaycastTarget = false;
}

/// A state's own layer with a canvas group for its fades.
template <typename TState> TState* StateLayer(GameObject* machine, const char* name) {
    // The group sits on the same object as the state and its animator, so one alpha curve fades
    // the whole layer with everything in it.
    GameObject* g = FlowKit::Layer(machine, name);
    g->AddComponent<CanvasGroup>();
    return g->AddComponent<TState>();
}

// Idle keeps the shade switched off, AnimateIn raises it to an alpha of 0.72 and AnimateOut takes
// it back to 0, each fade lasting 0.3 seconds. All three address the image by its child name,
// Shade.
UI::AnimatedModalBlocker* BuildBlocker(GameObject* canvas) {
    GameObject* g = FlowKit::Layer(canvas, "ModalBlocker");
    MenuStyle::FillImage(g, "Shade", MenuStyle::Background());
    constexpr float SHADE = 0.72f, FADE = 0.3f;
    AnimationClip idle("Idle");
    idle.Active("Shade", AnimationCurve::Constant(0.0f, 0.0f, 0.0f));
    AnimationClip in("AnimateIn");
    in.Active("Shade", AnimationCurve::Constant(0.0f, FADE, 1.0f));
    in.Alpha("Shade", AnimationCurve::EaseInOut(0.0f, 0.0f, FADE, SHADE));
    AnimationClip out("AnimateOut");
    // Stepped, so the shade stays active through the whole fade and goes off at 0.3 seconds, when
    // its alpha has reached 0. Fading alone would not do: a fully clear image can still catch
    // taps, as the replay bar's shield does.
    out.Active("Shade", AnimationCurve::Stepped({{0.0f, 1.0f}, {FADE, 0.0f}}));
    out.Alpha("Shade", AnimationCurve::EaseInOut(0.0f, SHADE, FADE, 0.0f));
    auto* animator = FlowKit::Animate(g, {std::move(idle), std::move(in), std::move(out)});
    auto* blocker = g->AddComponent<UI::AnimatedModalBlocker>();
    blocker->m_Animator = animator;
    return blocker;
}

/// The mark of a side, as on its paddle: round for the left, square for the right, so the two differ
/// by more than their colour.
ImageShape SideMark(bool right) {
    return right ? ImageShape::RoundedRectangle : ImageShape::Ellipse;
}

/// A prompt to hold one side: a soft card with a finger mark and the text.
GameObject* TouchPanel(GameObject* parent, const char* name, float anchorX, const char* path, Color tint) {
    // The side follows from the anchor: 0.25 gives the left panel with round marks, 0.75 the right
    // one with square marks. An anchor of exactly 0.5 would count as left.
    const bool right = anchorX > 0.5f;
    GameObject* panel = Anchored(parent, name, {anchorX, 0.5f}, {0.0f, -300.0f}, {440.0f, 180.0f});
    MenuStyle::Box(panel, "Back", {}, {440.0f, 180.0f}, tint.WithAlpha(0.18f), 40.0f);
    Image* finger =
        MenuStyle::Box(panel, "Finger", {-140.0f, 0.0f}, {90.0f, 90.0f}, tint.WithAlpha(0.85f), 14.0f);
    finger->m_Shape = SideMark(right);
    Image* core =
        MenuStyle::Box(panel, "FingerCore", {-140.0f, 0.0f}, {44.0f, 44.0f}, MenuStyle::Text(), 6.0f);
    core->m_Shape = SideMark(right);
    // Room for two lines: the mouse and pad words are longer than a finger's.
    Label* label = FlowKit::Caption(panel, "Label", path, {60.0f, 0.0f}, {290.0f, 150.0f},
                                    MenuStyle::BODY_SIZE, MenuStyle::Text());
    // The words follow the device in use: a finger, the mouse, the keys as bound, or a pad.
    auto* hint = label->gameObject()->AddComponent<Game::InputHintLabel>();
    hint->m_Label = label;
    hint->m_Right = right;
    // Only the outer mark breathes, from 90 to 112.5 units and back within 1.2 seconds, while the
    // core keeps its size. The first and last keys are equal, so the loop has no visible jump.
    AnimationClip breathe("Breathe");
    breathe.SetLoop();
    breathe.Curve("Finger", AnimatedProperty::LocalScaleX,
                  AnimationCurve{{0.0f, 1.0f, 0, 0}, {0.6f, 1.25f, 0, 0}, {1.2f, 1.0f, 0, 0}});
    breathe.Curve("Finger", AnimatedProperty::LocalScaleY,
                  AnimationCurve{{0.0f, 1.0f, 0, 0}, {0.6f, 1.25f, 0, 0}, {1.2f, 1.0f, 0, 0}});
    FlowKit::Animate(panel, {std::move(breathe)});
    return panel;
}

/// A turning ring of dots that sits on a paddle, in the mark of its side.
GameObject* Ring(GameObject* parent, const char* name, Color tint, bool right) {
    GameObject* ring = Anchored(parent, name, {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    constexpr int DOTS = 14;
    constexpr float RADIUS = 120.0f;
    for (int i = 0; i < DOTS; ++i) {
        // Spreads the dots evenly over a full turn, each a little more opaque than the one before,
        // so the ring reads as a trail. Dot 7 of 14 is at half a turn, at (-120, 0), with an alpha
        // of 0.35 + 0.3 = 0.65.
        const float a = 6.2831853f * static_cast<float>(i) / DOTS;
        Image* dot = MenuStyle::Box(ring, "Dot", {std::cos(a) * RADIUS, std::sin(a) * RADIUS}, {20.0f, 20.0f},
                                    tint.WithAlpha(0.35f + 0.6f * static_cast<float>(i) / DOTS), 4.0f);
        dot->m_Shape = SideMark(right);
    }
    AnimationClip spin("Spin");
    spin.SetLoop();
    // One full turn every 3 seconds. It ends in the same position it starts from, and the linear
    // curve keeps the speed even across the loop.
    spin.Curve("", AnimatedProperty::RotationZ, AnimationCurve::Linear(0.0f, 0.0f, 3.0f, -360.0f));
    FlowKit::Animate(ring, {std::move(spin)});
    return ring;
}

// Builds one waiting layer; the flow has three that differ in name and in `reset`, which is handed
// to the state as m_ResetGame. Each has its own rings, panels and corner buttons, while the
// tracker and the blocker are shared between them.
State_StartAwaitingReady* BuildWaiting(GameObject* machine, const char* name, TouchTracker* tracker,
                                       UI::AnimatedModalBlocker* blocker, bool reset) {
    auto* state = StateLayer<State_StartAwaitingReady>(machine, name);
    GameObject* g = state->gameObject();
    state->m_TouchTracker = tracker;
    state->m_ModalBlocker = blocker;
    state->m_ResetGame = reset;
    state->m_LeftRingAnim = Ring(g, "LeftRing", MenuStyle::Cyan(), false);
    state->m_RightRingAnim = Ring(g, "RightRing", MenuStyle::Accent(), true);
    state->m_LeftTouchPanel = TouchPanel(g, "LeftTouchPanel", 0.25f, "touch_holdLeft", MenuStyle::Cyan());
    state->m_RightTouchPanel =
        TouchPanel(g, "RightTouchPanel", 0.75f, "touch_holdRight", MenuStyle::Accent());
    GameObject* prompt = Anchored(g, "Prompt", {0.5f, 1.0f}, {0.0f, -230.0f}, {1200.0f, 90.0f});
    FlowKit::Caption(prompt, "Label", "touch_prompt", {}, {1200.0f, 90.0f}, MenuStyle::BODY_SIZE,
                     MenuStyle::Text());
    // Has to come before the two corner buttons. The rings, panels and prompt let touches through
    // to the field, and the buttons made below keep theirs.
    NoTaps(g);
    GameObject* menu = Anchored(g, "MenuCorner", {0.0f, 1.0f}, {210.0f, -100.0f}, SMALL_BUTTON);
    FlowKit::HandlerButton(menu, "Menu", "summary_menu", {}, SMALL_BUTTON, MenuStyle::Panel(), g,
                           "Evt_MenuBtnClick");
    GameObject* restart = Anchored(g, "RestartCorner", {1.0f, 1.0f}, {-210.0f, -100.0f}, SMALL_BUTTON);
    FlowKit::HandlerButton(restart, "Restart", "summary_restart", {}, SMALL_BUTTON, MenuStyle::Panel(), g,
                           "Evt_RestartGameClick");
    AnimationClip in = Clips::FadeIn(0.25f);
    // The fade-in goes under the name Idle, so the layer appears as part of its resting clip. The
    // way out is a separate clip that ends with its own event after 0.3 seconds.
    in.SetName("Idle");
    FlowKit::Animate(g,
                     {std::move(in), FlowKit::FadeAway("TransitionOut", 0.3f, "Evt_AnimTransOutComplete")});
    return state;
}

/// The line under the waiting prompt after a pause: how to play on, and how to pause, on the device in use.
/// It shows exactly while the round is paused, so it also lets the frames slow down.
GameObject* PausedNote(GameObject* waiting) {
    // Placed just below the prompt: the prompt is centred at -230 and 90 high, so it ends at -275,
    // and this note is centred at -320 and 80 high, so it starts at -280. Moving either one or
    // adding height closes the gap of 5.
    GameObject* note = Anchored(waiting, "PausedNote", {0.5f, 1.0f}, {0.0f, -320.0f}, {1200.0f, 80.0f});
    note->AddComponent<Engine::RestingView>();
    Label* text = FlowKit::Caption(note, "Label", "pause_note", {}, {1200.0f, 80.0f},
                                   MenuStyle::BODY_SIZE * 0.8f, MenuStyle::Gold());
    auto* follow = note->AddComponent<PauseNoteLabel>();
    // The component needs the localized label, which sits on the caption's own object, rather than
    // the plain label returned by Caption.
    follow->m_Text = text->gameObject()->GetComponent<Ostrel::UI::LocalizedLabel>();
    // Starts hidden. The play state receives the pointer to it and the note lives under the
    // waiting layer, so it can only be seen while that layer is active too.
    note->SetActive(false);
    return note;
}

/// A scale that pops at the start of each step and settles.
AnimationCurve StepPulse(int steps, float step, float from, float to) {
    // Gives each step three keys: `from` at its start, `to` at 45 percent, and slightly less than
    // `to` at 97 percent. With a step of 0.6 and a scale from 1.8 to 1.0, the first step has 1.8
    // at 0, 1.0 at 0.27 and 0.92 at 0.582. Stopping short of the full step keeps the last key
    // ahead of the next step's first one at 0.6, so the scale jumps back up within 0.018 seconds
    // and the times stay in ascending order.
    AnimationCurve curve;
    for (int i = 0; i < steps; ++i) {
        const float t = step * static_cast<float>(i);
        curve.AddKey({t, from, 0, 0});
        curve.AddKey({t + step * 0.45f, to, 0, 0});
        curve.AddKey({t + step * 0.97f, to * 0.92f, 0, 0});
    }
    return curve;
}

// The animation clip is the clock of the count-down: it sends the digits, the pulses and the end
// as events, and the label stays empty until the first of them arrives.
State_StartCountDown* BuildCountDown(GameObject* machine, TouchTracker* tracker) {
    auto* state = StateLayer<State_StartCountDown>(machine, "CountDown");
    GameObject* g = state->gameObject();
    state->m_TouchTracker = tracker;
    GameObject* holder = Anchored(g, "Number", {0.5f, 0.5f}, {0.0f, 60.0f}, {500.0f, 320.0f});
    state->m_CountDownLabel = MenuStyle::Text(holder, "Label", "", {}, {500.0f, 320.0f},
                                              MenuStyle::TITLE_SIZE * 2.6f, MenuStyle::Gold());
    NoTaps(g);
    AnimationClip count("CountDown");
    const char* keys[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        // With a step of 0.6 the digits 3, 2 and 1 arrive at 0, 0.6 and 1.2 seconds, each followed
        // by its pulse event 0.05 seconds later, when the new digit is already set.
        count.Event(COUNT_STEP * static_cast<float>(i), "Evt_AnimSetLabel", MessageArg(std::string(keys[i])));
        count.Event(COUNT_STEP * static_cast<float>(i) + 0.05f, "Evt_AnimPulseAxex");
    }
    // The same step length and number of steps as in the event loop, so each digit appears as the
    // scale jumps. A change in the number of digits has to be made in the loop, in both curves and
    // in the end event.
    count.Curve("Number", AnimatedProperty::LocalScaleX, StepPulse(3, COUNT_STEP, 1.8f, 1.0f));
    count.Curve("Number", AnimatedProperty::LocalScaleY, StepPulse(3, COUNT_STEP, 1.8f, 1.0f));
    count.Float("", "alpha", AnimationCurve::Linear(0.0f, 0.4f, 0.15f, 1.0f));
    // At 1.8 seconds, one full step after the last digit, so that the 1 is shown as long as the
    // others.
    count.Event(COUNT_STEP * 3.0f, "Evt_AnimComplete");
    FlowKit::Animate(g, {std::move(count)});
    return state;
}

// Drawn from plain boxes, so the order of creation matters. The opening of the shackle is a
// smaller box in the panel colour laid over it, and the body comes after both: its top edge at 25
// covers the lower ends of the shackle, at -25, and of the opening, at -2.
GameObject* Padlock(GameObject* parent) {
    GameObject* lock = Anchored(parent, "Padlock", {0.5f, 0.5f}, {0.0f, 40.0f}, {160.0f, 180.0f});
    MenuStyle::Box(lock, "Shackle", {0.0f, 40.0f}, {110.0f, 130.0f}, MenuStyle::Gold(), 55.0f);
    MenuStyle::Box(lock, "ShackleHole", {0.0f, 48.0f}, {62.0f, 100.0f}, MenuStyle::Panel(), 31.0f);
    MenuStyle::Box(lock, "Body", {0.0f, -30.0f}, {150.0f, 110.0f}, MenuStyle::Gold(), 18.0f);
    Image* hole = MenuStyle::Box(lock, "KeyHole", {0.0f, -22.0f}, {26.0f, 26.0f}, MenuStyle::Panel());
    hole->m_Shape = ImageShape::Ellipse;
    MenuStyle::Box(lock, "KeySlot", {0.0f, -44.0f}, {10.0f, 30.0f}, MenuStyle::Panel(), 4.0f);
    return lock;
}

// Builds the card that reveals a new level. The clip sets the timing, the thumbnail component
// holds the pictures, veil, padlock and name it switches between, and the state gets pointers to
// the thumbnail, the fireworks and the animator.
State_Unlocks* BuildUnlocks(GameObject* machine, TouchTracker* tracker, UI::AnimatedModalBlocker* blocker,
                            int effectsLayer) {
    auto* state = StateLayer<State_Unlocks>(machine, "Unlocks");
    GameObject* g = state->gameObject();
    state->m_TouchTracker = tracker;
    state->m_ModalBlocker = blocker;
    GameObject* card = Anchored(g, "Card", {0.5f, 0.5f}, {}, {900.0f, 700.0f});
    // The card needs a group of its own because the clips fade Card by itself; the fireworks are
    // outside it and do not fade with it.
    card->AddComponent<CanvasGroup>();
    MenuStyle::Box(card, "Back", {}, {900.0f, 700.0f}, MenuStyle::Panel(), 40.0f);
    FlowKit::Caption(card, "Title", "unlock_newLevel", {0.0f, 250.0f}, {820.0f, 110.0f},
                     MenuStyle::TITLE_SIZE * 0.8f, MenuStyle::Gold());
    GameObject* thumb = Anchored(card, "Thumbnail", {0.5f, 0.5f}, {0.0f, -40.0f}, {560.0f, 360.0f});
    GameObject* tile = GameObject::Create("Tile", thumb);
    RectTransform::Of(tile)->Stretch();
    auto* tileImage = tile->AddComponent<Image>();
    tileImage->m_Shape = ImageShape::RoundedRectangle;
    tileImage->m_CornerRadius = 30.0f;
    auto* reveal = thumb->AddComponent<LevelRevealThumbnail>();
    reveal->m_TileImage = tileImage;
    // The level's own picture above its name, as its card in the level select shows it.
    for (const auto& level : GameLevelDefinition::LevelOrder()) {
        // Builds a picture for each level in the order list in advance and leaves it off. The list
        // pairs it with the level's id, so the right one can be found when a level is revealed.
        GameObject* art = Menu::BuildLevelArt(thumb, level.Id, {500.0f, 250.0f});
        // Raised by 40 to make room for the name: a picture 250 high then ends at -85, which is
        // where the name line, 90 high and centred at -130, begins.
        art->transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
        art->SetActive(false);
        reveal->m_Pictures.push_back({level.Id, art});
    }
    // Made after the pictures and before the padlock, so it dims the former and leaves the latter
    // bright.
    Image* veil = MenuStyle::Box(thumb, "Veil", {0.0f, 40.0f}, {450.0f, 250.0f},
                                 MenuStyle::Background().WithAlpha(0.6f), 8.0f);
    veil->m_RaycastTarget = false;
    reveal->m_Veil = veil->gameObject();
    reveal->m_NameLabel = MenuStyle::Text(thumb, "Name", "", {0.0f, -130.0f}, {520.0f, 90.0f},
                                          MenuStyle::BODY_SIZE * 1.2f, MenuStyle::Text());
    reveal->m_Padlock = Padlock(thumb);
    state->m_LevelThumbnailStack = reveal;
    state->m_Fireworks = FlowKit::Fireworks(g, "Fireworks", {0.0f, 400.0f},
                                            {MenuStyle::Gold(), MenuStyle::Cyan()}, false, effectsLayer);
    NoTaps(g);

    // The two times that hold the clip together. The card slides in over 0.45 seconds, the padlock
    // shakes from 0.6 to 1.05, the reveal comes at 1.1 with a pop until 1.5, and the card fades
    // from 2.45 to 2.8. The padlock's keys are fixed numbers, so moving REVEAL_AT earlier would
    // cut into the shake.
    constexpr float REVEAL_AT = 1.1f, END = 2.8f;
    AnimationClip idle("Idle");
    // Keeps the card invisible until RevealLevel runs, although the layer itself is active.
    idle.Float("Card", "alpha", AnimationCurve::Constant(0.0f, 0.0f, 0.0f));
    AnimationClip revealClip = FlowKit::SlideUp("RevealLevel", "Card", 700.0f, 0.45f);
    revealClip.Float(
        "Card", "alpha",
        AnimationCurve{{0.0f, 0.0f, 0, 0}, {0.3f, 1.0f, 0, 0}, {END - 0.35f, 1.0f, 0, 0}, {END, 0.0f, 0, 0}});
    revealClip.Curve("Card/Thumbnail", AnimatedProperty::LocalScaleX,
                     AnimationCurve{{REVEAL_AT, 1.0f, 0, 0},
                                    {REVEAL_AT + 0.15f, 1.12f, 0, 0},
                                    {REVEAL_AT + 0.4f, 1.0f, 0, 0}});
    revealClip.Curve("Card/Thumbnail", AnimatedProperty::LocalScaleY,
                     AnimationCurve{{REVEAL_AT, 1.0f, 0, 0},
                                    {REVEAL_AT + 0.15f, 1.12f, 0, 0},
                                    {REVEAL_AT + 0.4f, 1.0f, 0, 0}});
    revealClip.Curve(
        "Card/Thumbnail/Padlock", AnimatedProperty::RotationZ,
        AnimationCurve{{0.6f, 0.0f, 0, 0}, {0.75f, 12.0f, 0, 0}, {0.9f, -12.0f, 0, 0}, {1.05f, 0.0f, 0, 0}});
    // Sent at the very moment the thumbnail starts to swell, so the change of picture is covered
    // by the pop.
    revealClip.Event(REVEAL_AT, "Evt_AnimationRevealPoint");
    revealClip.Event(END, "Evt_AnimationComplete");
    auto* animator = FlowKit::Animate(g, {std::move(idle), std::move(revealClip)});
    state->m_Animator = animator;
    return state;
}

State_VersusPlayerScored* BuildVersusScored(GameObject* machine, TouchTracker* tracker) {
    auto* state = StateLayer<State_VersusPlayerScored>(machine, "VersusPlayerScored");
    GameObject* g = state->gameObject();
    state->m_TouchTracker = tracker;
    GameObject* banner = Anchored(g, "Banner", {0.5f, 0.5f}, {0.0f, 120.0f}, {1300.0f, 220.0f});
    MenuStyle::Box(banner, "Back", {}, {1300.0f, 220.0f}, MenuStyle::Panel().WithAlpha(0.92f), 50.0f);
    MenuStyle::Box(banner, "Edge", {0.0f, -96.0f}, {1100.0f, 8.0f}, MenuStyle::Gold(), 4.0f);
    state->m_MainLabel =
        MenuStyle::Text(banner, "Label", "", {}, {1240.0f, 200.0f}, MenuStyle::TITLE_SIZE, MenuStyle::Text());
    NoTaps(g);
    AnimationClip show = Clips::ScalePop(0.35f, 1.15f, "Banner");
    show.SetName("Show");
    // The banner stays fully visible for 1.3 seconds and fades over the next 0.3. The end event is
    // placed on the last key, so the state hears of it only once nothing is left to see.
    show.Float("", "alpha", AnimationCurve{{0.0f, 1.0f, 0, 0}, {1.3f, 1.0f, 0, 0}, {1.6f, 0.0f, 0, 0}});
    show.Event(1.6f, "Evt_AnimComplete");
    FlowKit::Animate(g, {std::move(show)});
    return state;
}

State_VersusGameOver* BuildVersusOver(GameObject* machine, TouchTracker* tracker, int effectsLayer) {
    auto* state = StateLayer<State_VersusGameOver>(machine, "VersusGameOver");
    GameObject* g = state->gameObject();
    state->m_TouchTracker = tracker;
    GameObject* card = Anchored(g, "Card", {0.5f, 0.5f}, {}, {1200.0f, 560.0f});
    MenuStyle::Box(card, "Back", {}, {1200.0f, 560.0f}, MenuStyle::Panel(), 44.0f);
    MenuStyle::Box(card, "Edge", {0.0f, 262.0f}, {1080.0f, 6.0f}, MenuStyle::Gold(), 3.0f);
    state->m_MainLabel = MenuStyle::Text(card, "Label", "", {0.0f, 120.0f}, {1140.0f, 170.0f},
                                         MenuStyle::TITLE_SIZE * 1.1f, MenuStyle::Gold());
    state->m_LeftParticleSystem = FlowKit::Fireworks(
        g, "LeftSparks", {-560.0f, 200.0f}, {MenuStyle::Cyan(), MenuStyle::Text()}, true, effectsLayer);
    state->m_RightParticleSystem = FlowKit::Fireworks(
        g, "RightSparks", {720.0f, 330.0f}, {MenuStyle::Accent(), MenuStyle::Gold()}, true, effectsLayer);
    // Covers the card and its labels only. The two buttons below are made afterwards and so keep
    // their taps.
    NoTaps(g);
    // The result card owns the focus; a rematch is the default.
    g->AddComponent<FocusScope>()->m_FirstSelected = FlowKit::HandlerButton(
        card, "Restart", "versus_rematch", {-230.0f, -140.0f}, {400.0f, MenuStyle::BUTTON_HEIGHT},
        MenuStyle::Accent(), g, "Evt_RestartGameClick");
    FlowKit::HandlerButton(card, "Menu", "versus_menu", {230.0f, -140.0f}, {400.0f, MenuStyle::BUTTON_HEIGHT},
                           MenuStyle::Background(), g, "Evt_MenuBtnClick");
    AnimationClip in = Clips::ScalePop(0.4f, 1.08f, "Card");
    in.SetName("Idle");
    // The alpha is full after 0.2 seconds, halfway through the pop, so the overshoot of the card
    // is seen at full strength.
    in.Float("", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
    FlowKit::Animate(g,
                     {std::move(in), FlowKit::FadeAway("TransitionOut", 0.3f, "Evt_AnimTransOutComplete")});
    return state;
}

} // namespace

// Expects the controller and the tracker to exist already, since it writes into the first and
// hands the second to the states. The order inside matters: the dialogs and the restart state go
// into the summary's links, so both must be built before it.
void BuildRoundFlow(GameObject* root, GameLogic* logic, TouchTracker* tracker) {
    GameObject* canvas = CanvasRoot(root, "FlowUI", FLOW_CANVAS_ORDER);
    // With the dialogs at 30 this is the interface base plus 29: above the panels at 20, so sparks
    // are not hidden by their own card, and still below an open dialog.
    const int effectsLayer = UI_SORTING_LAYER + DIALOG_CANVAS_ORDER - 1;
    // Built before the state layers on the same canvas, so the shade lies behind their panels and
    // not over them.
    UI::AnimatedModalBlocker* blocker = BuildBlocker(canvas);

    GameObject* dialogsCanvas = CanvasRoot(root, "DialogsUI", DIALOG_CANVAS_ORDER);
    GameObject* dialogs = FlowKit::Layer(dialogsCanvas, "Dialogs");
    dialogs->AddComponent<UI::Overlays::OverlaysManager>();
    auto* earnLives = BuildEarnLivesDialog(dialogs);
    auto* highScores = BuildHighScoresDialog(dialogs);

    GameObject* machineObject = FlowKit::Layer(canvas, "RoundStates");
    auto* machine = machineObject->AddComponent<BasicFSMRoot>();
    auto* awaiting = BuildWaiting(machineObject, "AwaitingReady", tracker, blocker, false);
    auto* restart = BuildWaiting(machineObject, "AwaitingRestart", tracker, blocker, true);
    auto* replay = BuildWaiting(machineObject, "AwaitingReplay", tracker, blocker, true);
    auto* countdown = BuildCountDown(machineObject, tracker);
    auto* play = StateLayer<State_GamePlay>(machineObject, "GamePlay");
    auto* unlocks = BuildUnlocks(machineObject, tracker, blocker, effectsLayer);
    SummaryLinks links{tracker, blocker, earnLives, highScores, restart, effectsLayer};
    auto* summary = BuildSummaryState(machineObject, links);
    auto* scored = BuildVersusScored(machineObject, tracker);
    auto* over = BuildVersusOver(machineObject, tracker, effectsLayer);

    // Every waiting state counts down into play; an aborted count-down returns to the one that does
    // not reset, so the round stays as it was. A restart always leads to another resetting waiting
    // state: the machine does not enter the state it is in, so a state that named itself would stay.
    for (State_StartAwaitingReady* wait : {awaiting, restart, replay})
        wait->m_ReadyCountdownState = countdown;
    awaiting->m_RestartState = restart;
    // These two point at each other so that restarting can be repeated: a restart from
    // AwaitingRestart goes to AwaitingReplay, and one from there goes back again.
    restart->m_RestartState = replay;
    replay->m_RestartState = restart;
    countdown->m_AbortState = awaiting;
    countdown->m_SuccessState = play;
    play->m_TouchTracker = tracker;
    play->m_GameLogic = logic;
    play->m_ReleasedState = awaiting;
    // Only the waiting state that does not reset gets the note, because that is the one a released
    // round returns to.
    play->m_PausedNote = PausedNote(awaiting->gameObject());
    unlocks->m_NextState = summary;
    // A point leads back to waiting without a reset, so the match continues, while a rematch below
    // goes to the resetting state.
    scored->m_NextState = awaiting;
    over->m_RestartState = restart;

    machine->m_InitPoint = Corvane::Utils::BasicFSM::BasicFSMInitPoint::Start;
    logic->m_StateMachine = machine;
    logic->m_PostInitState = awaiting;
    // The end of a round goes through the unlocks first, and these pass on to the summary as
    // linked above. The versus results have their own states.
    logic->m_GameOverState = unlocks;
    logic->m_VersusPlayerScoredState = scored;
    logic->m_VersusGameOverState = over;
}

} // namespace Plonkett::Scenes
