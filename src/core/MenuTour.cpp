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

constexpr int STEPS = 14;

} // namespace

void MenuTour::Update() {
    mWaited += Engine::Time::unscaledDeltaTime();
    if (mWaited < STEP_SECONDS) return;
    mWaited = 0.0f;
    // The tour waits while a scene changes and until the menu is there.
    UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
    if (!Screens::ScreenController::Instance() || (overlay && overlay->IsChangingScene())) return;
    RunStep(mStep);
    mStep = (mStep + 1) % STEPS;
}

void MenuTour::RunStep(int step) {
    using Screens::ScreenType;
    UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
    switch (step) {
    case 0:
        Show(ScreenType::Settings);
        break;
    case 1:
        Show(ScreenType::Credits);
        break;
    case 2:
        Show(ScreenType::Settings);
        break;
    case 3:
        Show(ScreenType::LevelSelect);
        break;
    case 4:
        if (auto* d = FindAnywhere<UI::Overlays::HighScoresOverlay>()) d->Show(Game::GameLevelId::Original);
        break;
    case 5:
        Close<UI::Overlays::HighScoresOverlay>();
        break;
    case 6:
        Open<UI::Overlays::EarnLivesOverlay>();
        break;
    case 7:
        Close<UI::Overlays::EarnLivesOverlay>();
        break;
    case 8:
        Open<UI::Overlays::QuitOverlay>();
        break;
    case 9:
        Close<UI::Overlays::QuitOverlay>();
        break;
    case 10:
        if (overlay)
            overlay->ShowCurtains(true, [] {
                if (UI::LoadingOverlay* o = UI::LoadingOverlay::Instance()) o->HideCurtains();
            });
        break;
    case 11:
        if (overlay)
            overlay->FadeInBlack([] {
                if (UI::LoadingOverlay* o = UI::LoadingOverlay::Instance()) o->FadeOutBlack();
            });
        break;
    case 12:
        break; // the fade takes two steps
    default:
        if (overlay) overlay->ChangeScene("MainMenu");
        break;
    }
}

} // namespace Plonkett::Core
