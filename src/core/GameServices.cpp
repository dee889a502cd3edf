/*
 * Creates the services the scenes depend on, each by a call that can be repeated, so the boot's
 * tasks and a directly started scene can share them. EnsureAll runs the calls in a fixed order.
 * That order matters for the audio rig, whose mixer is handed to the app services.
 */
#include "core/GameServices.h"
#include "audio/GameAudio.h"
#include "core/InputManager.h"
#include "engine/platform/HouseAdCard.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLocale.h"
#include "engine/scene/GameObject.h"
#include "localization/Localization.h"
#include "persistence/AppServices.h"
#include "persistence/PersistentDataHelper.h"
#include "ui/LoadingOverlay.h"
#include <memory>

namespace Plonkett::Core {

using Halverd::Localization::Language;
using Halverd::Localization::Localization;
using Halverd::Localization::LocalizationData;

void GameServices::CreateAudioRig() {
    if (GameAudio::Instance()) return;
    // Build may return null; the game then goes on without a rig, and CreateAppServices passes a
    // null mixer.
    if (Engine::GameObject* audio = GameAudio::Build()) Engine::GameObject::DontDestroyOnLoad(audio);
}

void GameServices::CreateLocalization() {
    if (Localization::Instance()) return;
    // The table is shared: the manager receives it, and the search for the system's language below
    // reads the same copy.
    auto data = std::make_shared<const LocalizationData>(LocalizationData::Shipped());
    auto* manager = Engine::GameObject::Create("Localization")->AddComponent<Localization>(data);
    Engine::HouseAdCard::SetTextSource(
        [](std::string_view key, std::string_view fallback) { return Localization::Get(key, fallback); });
    // With no stored choice (and none for this run) the manager took the default; the system's
    // preference wins over it.
    if (!Localization::CultureOverride().empty() ||
        !Engine::PlayerPrefs::GetString(manager->m_PrefKeyName, "").empty())
        return;
    // With no match the default language stays. A match that is already current is not loaded
    // again.
    const Language* language = data->BestMatch(Engine::Platform::PreferredCultures());
    if (language && language != Localization::CurrentLanguage()) Localization::Load(language);
}

void GameServices::CreatePersistenceRelay() {
    // Only the call's effect is wanted; the returned object is not used.
    Corvane::Persistence::PersistentDataHelper::Instance();
}

void GameServices::CreateInputManager() {
    if (Corvane::Utils::Input::InputManager::Instance()) return;
    Engine::GameObject* g = Engine::GameObject::Create("InputManager");
    Engine::GameObject::DontDestroyOnLoad(g);
    g->AddComponent<Corvane::Utils::Input::InputManager>();
}

void GameServices::CreateAppServices() {
    // Read at this moment, so a rig created later would not reach services that already exist.
    GameAudio* rig = GameAudio::Instance();
    AppServices::EnsureCreated(rig ? rig->SharedMixer() : nullptr);
}

void GameServices::CreateLoadingOverlay() {
    UI::LoadingOverlay::Build();
}

void GameServices::EnsureAll() {
    CreateAudioRig();
    CreateLocalization();
    CreatePersistenceRelay();
    CreateInputManager();
    CreateAppServices();
    CreateLoadingOverlay();
}

} // namespace Plonkett::Core
