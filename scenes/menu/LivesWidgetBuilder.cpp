/*
 * Assembles a round dial with a line of text under it, then wires two components: one gets the
 * pair of overlaid labels that roll between counts, the other gets the ring image and the wait
 * text. CountController makes the animation states for the rolling labels. Its clips address their
 * targets as Current and Incoming, so those names must match the labels created in
 * BuildLivesWidget. The labels start as "0" and empty; the live values are not set here.
 */
#include "menu/LivesWidgetBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ExtraLifeAnimatedCount.h"
#include "ui/ExtraLifeTimerFill.h"
#include "ui/MenuStyle.h"
#include <memory>

namespace Plonkett::Scenes::Menu {

using namespace Engine;
using Plonkett::UI::MenuStyle;

namespace {

constexpr float RING = LIVES_DIAL_SIZE;
constexpr float WAIT_WIDTH = 420.0f;
// Serves as both the clip length and the last key of each curve, so movement and fade end together
// with the clip.
constexpr float ROLL = 0.3f;
constexpr float ROLL_DISTANCE = 50.0f;

/// "ScrollUp" brings the new count up from below, "ScrollDown" down from above; "Idle" rests.
std::shared_ptr<AnimatorController> CountController() {
    auto controller = std::make_shared<AnimatorController>();
    // The incoming label starts at the offset given and eases to 0, while the current one leaves
    // by the same distance the other way. With -50, Incoming climbs from -50 to 0 as Current goes
    // from 0 to 50, and halfway through both have alpha 0.5.
    auto roll = [](const char* name, float from) {
        AnimationClip clip;
        clip.SetName(name).SetLength(ROLL);
        clip.Curve("Current", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, ROLL, -from));
        clip.Alpha("Current", AnimationCurve::Linear(0, 1, ROLL, 0));
        clip.Curve("Incoming", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, from, ROLL, 0));
        clip.Alpha("Incoming", AnimationCurve::Linear(0, 0, ROLL, 1));
        return clip;
    };
    // A zero-length pose that shows Current and hides Incoming, so the two overlapping labels
    // never read as one while at rest.
    AnimationClip idle;
    idle.SetName(UI::ExtraLifeAnimatedCount::IDLE_STATE).SetLength(0.0f);
    idle.Alpha("Current", AnimationCurve::Constant(0.0f, 0.0f, 1.0f));
    idle.Alpha("Incoming", AnimationCurve::Constant(0.0f, 0.0f, 0.0f));
    controller->AddState(UI::ExtraLifeAnimatedCount::IDLE_STATE, std::move(idle));
    controller->AddState(UI::ExtraLifeAnimatedCount::SCROLL_UP_STATE,
                         roll(UI::ExtraLifeAnimatedCount::SCROLL_UP_STATE, -ROLL_DISTANCE));
    controller->AddState(UI::ExtraLifeAnimatedCount::SCROLL_DOWN_STATE,
                         roll(UI::ExtraLifeAnimatedCount::SCROLL_DOWN_STATE, ROLL_DISTANCE));
    return controller;
}

} // namespace

GameObject* BuildLivesWidget(GameObject* parent, Vector2 offset) {
    GameObject* root = GameObject::Create("LivesWidget", parent);
    // The offset's y is negated because y grows upwards: {40, 30} puts the root 40 right and 30
    // down. The height of 240 holds the 120 dial, a gap of 10 and the 110 text box.
    RectTransform::Of(root)->Set({0, 1}, {0, 1}, {0, 1}, {offset.x, -offset.y}, {WAIT_WIDTH, RING + 120.0f});

    GameObject* dial = GameObject::Create("Dial", root);
    RectTransform::Of(dial)->Set({0, 1}, {0, 1}, {0, 1}, {}, {RING, RING});
    Image* back = MenuStyle::Box(dial, "RingBack", {}, {RING, RING}, MenuStyle::Panel());
    back->m_Shape = ImageShape::Ellipse;
    Image* fill = MenuStyle::Box(dial, "RingFill", {}, {RING, RING}, MenuStyle::Cyan());
    fill->m_Shape = ImageShape::Ellipse;
    fill->m_Type = ImageType::Filled;
    fill->m_FillMethod = FillMethod::Radial360;
    fill->m_FillOrigin = FillOrigin::Top;
    // Created after the ring images so that it covers their middle. At 96 across on a 120 dial, it
    // leaves a band 12 wide visible.
    Image* face = MenuStyle::Box(dial, "Face", {}, {RING - 24.0f, RING - 24.0f}, MenuStyle::Background());
    face->m_Shape = ImageShape::Ellipse;

    GameObject* count = GameObject::Create("Count", dial);
    RectTransform::Of(count)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {RING, RING});
    // Both labels sit at the centre of the dial, matching the position 0 where the roll clips
    // begin or end.
    Label* current = MenuStyle::Text(count, "Current", "0", {}, {RING, 70.0f}, 60.0f, MenuStyle::Gold());
    Label* incoming = MenuStyle::Text(count, "Incoming", "0", {}, {RING, 70.0f}, 60.0f, MenuStyle::Gold());
    auto* animator = count->AddComponent<Animator>();
    // Unscaled time lets the count roll even while the game's time scale is zero.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(CountController());
    auto* counter = count->AddComponent<UI::ExtraLifeAnimatedCount>();
    counter->m_LivesCurrent = current;
    counter->m_LivesIncoming = incoming;

    // The wait in words under the dial, up to two lines.
    Label* wait = MenuStyle::Text(root, "Wait", "", {}, {WAIT_WIDTH, 110.0f}, 44.0f, MenuStyle::Text());
    wait->m_HorizontalAlignment = Label::HorizontalAlignment::Left;
    wait->m_VerticalAlignment = Label::VerticalAlignment::Top;
    RectTransform::Of(wait->gameObject())
        ->Set({0, 1}, {0, 1}, {0, 1}, {0, -RING - 10.0f}, {WAIT_WIDTH, 110.0f});
    auto* timer = root->AddComponent<UI::ExtraLifeTimerFill>();
    timer->m_Image = fill;
    timer->m_TimeLabel = wait;
    // Runs after the images are created, so that it reaches them all and none blocks a touch meant
    // for something beneath.
    for (Image* image : root->GetComponentsInChildren<Image>(true))
        image->m_RaycastTarget = false;
    return root;
}

} // namespace Plonkett::Scenes::Menu
