/*
 * Plays the player's part between rounds by pressing the round's own buttons through injected
 * touches. Each frame Update looks for a showing button in a fixed order, the message box first,
 * and Ready counts its thinking time before Tap puts the finger down. The finger is lifted on the
 * following Update, so one click spans two frames. The objects found are kept as Refs and searched
 * for again once the round's tree is another.
 */
#include "game/FlowBot.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameLogic.h"
#include "game/SummaryContinuePanel.h"
#include "game/SummaryScorePanel.h"
#include <string_view>

namespace Plonkett::Game {

namespace {
/// Every object under `g` (itself included) with this name, active or not, in depth-first order.
template <typename Visit> void ForEachNamed(Engine::GameObject* g, std::string_view name, Visit&& visit) {
    if (g->name() == name) visit(g);
    for (int i = 0; i < g->childCount(); ++i)
        ForEachNamed(g->GetChild(i), name, visit);
}
} // namespace

// An empty list counts as up to date, so a tree without such a panel is searched once and not
// every frame. A Ref whose object is gone reads as null and forces a new search, which is why
// FindButton can use the refs unchecked afterwards.
bool FlowBot::ButtonLookup::Stale(const Engine::GameObject* tree) const {
    if (root.get() != tree) return true;
    for (const Panel& p : panels) {
        if (!p.object) return true;
        for (const auto& b : p.buttons)
            if (!b) return true;
    }
    return false;
}

Engine::Button* FlowBot::FindButton(Lookup which) {
    GameLogic* logic = GameLogic::Instance();
    Engine::GameObject* tree = logic ? logic->gameObject()->parent() : nullptr;
    if (!tree) return nullptr;
    ButtonLookup& lookup = mLookups[which];
    if (lookup.Stale(tree)) {
        lookup.root = tree;
        lookup.panels.clear();
        ForEachNamed(tree, lookup.panel, [&](Engine::GameObject* panel) {
            auto& entry = lookup.panels.emplace_back();
            entry.object = panel;
            for (int i = 0; i < panel->childCount(); ++i)
                ForEachNamed(panel->GetChild(i), lookup.name,
                             [&](Engine::GameObject* button) { entry.buttons.emplace_back(button); });
        });
    }
    // The first showing panel answers, as a walk that skips hidden branches would find it.
    for (const auto& panel : lookup.panels) {
        if (!panel.object->activeInHierarchy()) continue;
        for (const auto& ref : panel.buttons)
            if (Engine::GameObject* found = ref.get(); found->activeInHierarchy()) {
                // The first showing match decides: if it has no Button or can't be pressed the
                // answer is null, and no later match is tried.
                auto* button = found->GetComponent<Engine::Button>();
                return button && button->IsInteractable() ? button : nullptr;
            }
        return nullptr;
    }
    return nullptr;
}

const SummaryScorePanel* FlowBot::ShownScorePanel(Engine::GameObject* root) {
    if (!root) return nullptr;
    if (mSearchedRoot.get() != root) {
        // The root is remembered even when no panel is found under it, so a failed search isn't
        // repeated until the root is another.
        mSearchedRoot = root;
        mScorePanel = root->GetComponentInChildren<SummaryScorePanel>(true);
    }
    const SummaryScorePanel* panel = mScorePanel.get();
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

void FlowBot::Tap(Engine::Button* button) {
    const auto corners = Engine::RectTransform::Of(button->gameObject())->GetWorldCorners();
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::Input::InjectTouchDown(TAP_FINGER, Engine::RectTransform::WorldToScreen(centre, nullptr));
    mTapDown = true;
    // Forgetting the panel makes Ready count from zero again, even if the same button still shows
    // after the click.
    mPanel = nullptr;
}

bool FlowBot::Ready(const void* panel) {
    if (panel != mPanel) {
        mPanel = panel;
        mThought = 0.0f;
    }
    // Unscaled time keeps the count going while the time scale is 0.
    mThought += Engine::Time::unscaledDeltaTime();
    return mThought >= m_ThinkSeconds;
}

void FlowBot::Update() {
    if (mTapDown) {
        // Lift the tapping finger where it went down: a click.
        for (const Engine::Touch& t : Engine::Input::touches())
            if (t.fingerId == TAP_FINGER) Engine::Input::InjectTouchUp(TAP_FINGER, t.position);
        mTapDown = false;
        return;
    }
    GameLogic* logic = GameLogic::Instance();
    if (!logic) return;
    if (Engine::Button* close = FindButton(MESSAGE_CLOSE)) {
        if (Ready(close)) Tap(close);
        return;
    }
    if (Engine::Button* cancel = FindButton(CONTINUE_CANCEL)) {
        if (!Ready(cancel)) return;
        Engine::Button* take = FindButton(CONTINUE_TAKE);
        // A chance of 1 or more continues without drawing a random number. At 0.5 a draw of 0.3
        // continues and 0.7 declines; a Continue button that can't be pressed declines too.
        if (take && (m_ContinueChance >= 1.0f || Engine::Random::value() < m_ContinueChance)) {
            ++mContinues;
            Tap(take);
        } else {
            ++mDeclines;
            Tap(cancel);
        }
        return;
    }
    const SummaryScorePanel* score = ShownScorePanel(logic->gameObject()->parent());
    if (score && score->tallyDone()) {
        if (Engine::Button* restart = FindButton(SCORE_RESTART); restart && Ready(restart)) Tap(restart);
        return;
    }
    if (Engine::Button* rematch = FindButton(VERSUS_RESTART); rematch && Ready(rematch)) Tap(rematch);
}

} // namespace Plonkett::Game
