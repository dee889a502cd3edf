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
Engine::GameObject* FindActive(Engine::GameObject* g, std::string_view name) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (int i = 0; i < g->childCount(); ++i)
        if (Engine::GameObject* found = FindActive(g->GetChild(i), name)) return found;
    return nullptr;
}
} // namespace

Engine::Button* FlowBot::FindButton(const char* panel, const char* name) const {
    GameLogic* logic = GameLogic::Instance();
    Engine::GameObject* root = logic ? logic->gameObject()->parent() : nullptr;
    Engine::GameObject* owner = root ? FindActive(root, panel) : nullptr;
    Engine::GameObject* found = owner ? FindActive(owner, name) : nullptr;
    auto* button = found ? found->GetComponent<Engine::Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

const SummaryScorePanel* FlowBot::ShownScorePanel(Engine::GameObject* root) {
    if (!root) return nullptr;
    if (mSearchedRoot.get() != root) {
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
    mPanel = nullptr;
}

bool FlowBot::Ready(const void* panel) {
    if (panel != mPanel) {
        mPanel = panel;
        mThought = 0.0f;
    }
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
    if (Engine::Button* cancel = FindButton("ContinuePanel", "Cancel")) {
        if (!Ready(cancel)) return;
        Engine::Button* take = FindButton("ContinuePanel", "Continue");
        if (take && Engine::Random::value() < m_ContinueChance) {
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
        if (Engine::Button* restart = FindButton("ScorePanel", "Restart"); restart && Ready(restart))
            Tap(restart);
        return;
    }
    if (Engine::Button* rematch = FindButton("VersusGameOver", "Restart"); rematch && Ready(rematch))
        Tap(rematch);
}

} // namespace Plonkett::Game
