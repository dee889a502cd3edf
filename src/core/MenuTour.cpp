/*
 * Steps through a fixed table of menu transitions on a timer, one step each time STEP_SECONDS have
 * passed. Update picks the next step of the chosen group and calls its function, which looks up
 * the screen controller, dialog or overlay afresh and does nothing if it is absent. The table's
 * order is the playing order, and Groups derives the group names from it, which the command line
 * uses to check its argument.
 */
#include "core/MenuTour.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLevelId.h"
#include "ui/LoadingOverlay.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/QuitOverlay.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Core {

namespace {

/// The first component of its kind in the loaded scenes, active or not.
template <typename T> T* FindAnywhere() {
    // Inactive objects are searched too, since a closed dialog may be inactive and could not be
    // opened otherwise.
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(true); !found.empty()) return found.front();
    return nullptr;
}

void Show(Screens::ScreenType type) {
    if (Screens::ScreenController* c = Screens::ScreenController::Instance()) c->ShowScreen(type);
}

template <typename T> void Open() {
    if (T* dialog = FindAnywhere<T>()) dialog->Show();
}

template <typename T> void Close() {
    if (T* dialog = FindAnywhere<T>()) dialog->Evt_CloseButton();
}

void Curtains() {
    if (UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance())
        overlay->ShowCurtains(true, [] {
            // The overlay is looked up again instead of captured, as it may be gone by the time
            // the curtains have closed.
            if (UI::LoadingOverlay* o = UI::LoadingOverlay::Instance()) o->HideCurtains();
        });
}

void BlackFade() {
    if (UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance())
        overlay->FadeInBlack([] {
            if (UI::LoadingOverlay* o = UI::LoadingOverlay::Instance()) o->FadeOutBlack();
        });
}

void Reload() {
    if (UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance()) overlay->ChangeScene("MainMenu");
}

struct Step {
    const char* group;
    void (*run)();
};

using Screens::ScreenType;
using namespace UI::Overlays;

/// Each step runs STEP_SECONDS after the one before; a step of nothing gives a long transition time.
const Step STEPS[] = {
    {"screens", [] { Show(ScreenType::Settings); }},
    {"screens", [] { Show(ScreenType::Credits); }},
    {"screens", [] { Show(ScreenType::Settings); }},
    {"screens", [] { Show(ScreenType::LevelSelect); }},
    {"dialogs",
     [] {
         if (auto* d = FindAnywhere<HighScoresOverlay>()) d->Show(Game::GameLevelId::Original);
     }},
    {"dialogs", [] { Close<HighScoresOverlay>(); }},
    {"dialogs", [] { Open<EarnLivesOverlay>(); }},
    {"dialogs", [] { Close<EarnLivesOverlay>(); }},
    {"dialogs", [] { Open<QuitOverlay>(); }},
    {"dialogs", [] { Close<QuitOverlay>(); }},
    {"curtains", &Curtains},
    {"fade", &BlackFade},
    {"fade", [] {}},
    {"reload", &Reload},
};

} // namespace

const std::vector<std::string>& MenuTour::Groups() {
    static const std::vector<std::string> groups = [] {
        std::vector<std::string> out;
        // Only neighbouring repeats are merged, so the steps of a group must stand together in the
        // table; a group split in two would be listed twice. As it stands, the result is screens,
        // dialogs, curtains, fade, reload.
        for (const Step& step : STEPS)
            if (out.empty() || out.back() != step.group) out.push_back(step.group);
        return out;
    }();
    return groups;
}

void MenuTour::Update() {
    // Unscaled time keeps the tour moving even when the game's time scale is zero.
    mWaited += Engine::Time::unscaledDeltaTime();
    if (mWaited < STEP_SECONDS) return;
    // Reset before the checks below, so a tour that has to wait tries again after another full
    // interval, not on the next frame. The step is not used up meanwhile.
    mWaited = 0.0f;
    // The tour waits while a scene changes and until the menu is there.
    UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
    if (!Screens::ScreenController::Instance() || (overlay && overlay->IsChangingScene())) return;
    constexpr size_t count = sizeof(STEPS) / sizeof(STEPS[0]);
    // Steps of other groups are skipped within the same frame. With "fade" and mStep 0, entries 0
    // to 10 are passed over and entry 11 runs; the next turn runs the empty entry 12, which gives
    // the fade a second interval. The bound of one round through the table ends the search if no
    // group matches.
    for (size_t tried = 0; tried < count; ++tried) {
        const Step& step = STEPS[mStep];
        // Advanced before the step runs, wrapping from the last entry to the first.
        mStep = (mStep + 1) % count;
        if (m_Group.empty() || m_Group == step.group) return step.run();
    }
}

} // namespace Plonkett::Core
