/*
 * Builds the strip shown while a replay plays: a canvas of its own with a tap shield across it,
 * and over that a bottom-centred bar with a tag, a time label and the pause, speed and leave
 * buttons. The buttons name the root as their handler, and the bar component sits on that same
 * root and holds pointers to the parts it works with. The root is inactive from just after its
 * creation until the last pointer is set, so a new field has to be filled within that span.
 */
#include "ReplayBarPrefab.h"
#include "FlowKit.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "replay/ReplayBar.h"
#include "ui/MenuStyle.h"

namespace Plonkett::Scenes {

using Engine::GameObject;
using Engine::Label;
using Engine::RectTransform;
using Engine::Vector2;
using UI::MenuStyle;

namespace {
/// Above the round's flow (20) and its dialogs (30).
constexpr int REPLAY_CANVAS_ORDER = 40;
constexpr float BAR_HEIGHT = 140.0f;
// The strip's contents are placed by hand around its centre, so half of this, 680, is the limit on
// each side: the leave button at 490 is 300 wide and ends at 640.
constexpr float BAR_WIDTH = 1360.0f;
} // namespace

void BuildReplayBar(GameObject* parent) {
    GameObject* root = GameObject::Create("ReplayBar", parent);
    // Built while the game runs: off until every field is set, so that each part wakes complete.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>()->m_SortingOrder = REPLAY_CANVAS_ORDER;
    root->AddComponent<Engine::CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    // Takes every tap the bar's buttons do not: the round's own panels play as they were recorded.
    MenuStyle::FillImage(root, "Shield", Engine::Color::clear());
    // Added before its labels and buttons exist. This works because the root is still inactive, so
    // the fields below are filled before the component wakes.
    auto* bar = root->AddComponent<Replay::ReplayBar>();

    GameObject* strip = GameObject::Create("Strip", root);
    RectTransform::Of(strip)->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f},
                                  {BAR_WIDTH, BAR_HEIGHT});
    MenuStyle::Box(strip, "Back", {0.0f, 0.0f}, {BAR_WIDTH, BAR_HEIGHT},
                   MenuStyle::Background().WithAlpha(0.72f), 36.0f);
    FlowKit::Caption(strip, "Tag", "replay_tag", {-560.0f, 22.0f}, {220.0f, 60.0f}, MenuStyle::BODY_SIZE,
                     MenuStyle::Accent());
    bar->m_TimeLabel = MenuStyle::Text(strip, "Time", "0:00 / 0:00", {-560.0f, -30.0f}, {220.0f, 56.0f},
                                       MenuStyle::BODY_SIZE * 0.8f, MenuStyle::Muted());
    const Vector2 wide{300.0f, MenuStyle::BUTTON_HEIGHT};
    const Vector2 narrow{150.0f, MenuStyle::BUTTON_HEIGHT};
    bar->m_PauseButton = FlowKit::HandlerButton(strip, "Pause", "replay_pause", {-240.0f, 0.0f}, wide,
                                                MenuStyle::Cyan(), root, "Evt_PauseClick");
    // The tree is still switched off at this point, so the search has to include inactive objects
    // to find the button's label.
    bar->m_PauseLabel = bar->m_PauseButton->gameObject()->GetComponentInChildren<Label>(true);
    bar->m_Speed2Button = FlowKit::HandlerButton(strip, "Speed2", "replay_speed2", {0.0f, 0.0f}, narrow,
                                                 MenuStyle::Panel(), root, "Evt_Speed2Click");
    bar->m_Speed4Button = FlowKit::HandlerButton(strip, "Speed4", "replay_speed4", {170.0f, 0.0f}, narrow,
                                                 MenuStyle::Panel(), root, "Evt_Speed4Click");
    bar->m_LeaveButton = FlowKit::HandlerButton(strip, "Leave", "replay_leave", {490.0f, 0.0f}, wide,
                                                MenuStyle::Accent(), root, "Evt_LeaveClick");
    root->SetActive(true);
}

} // namespace Plonkett::Scenes
