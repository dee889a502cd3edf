/*
 * Finds a supported language by culture name, loads it, stores the choice and then walks the
 * object trees of the scenes to renew their texts. Each tree is handled by Relabel, which covers
 * label components, text components and components that compose their own text.
 */
#include "ui/LanguageSwitch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "localization/Localization.h"
#include "localization/ui/LocalizedLabel.h"
#include "localization/ui/LocalizedText.h"
#include "ui/ILocalizedRefresh.h"
#include <cctype>

namespace Plonkett::UI {

using Halverd::Localization::Localization;

namespace {

// Compares without regard to case: "EN-us" matches "en-US", but "en" does not, as the lengths
// differ. The unsigned char casts matter because tolower is undefined for negative values other
// than EOF.
bool SameCulture(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void Relabel(Engine::GameObject* root) {
    for (auto* label : root->GetComponentsInChildren<Ostrel::UI::LocalizedLabel>(true))
        label->UpdateLabel();
    // Texts that code has set directly keep them.
    for (auto* text : root->GetComponentsInChildren<Halverd::Localization::UI::LocalizedText>(true))
        text->OnValidate();
    // Composed texts come last, so what the components write stands over anything the two passes
    // above put into the same label.
    for (auto* component : root->GetComponentsInChildren<Engine::Component>(true))
        if (auto* refresh = dynamic_cast<ILocalizedRefresh*>(component)) refresh->RefreshTexts();
}

} // namespace

bool LanguageSwitch::Apply(std::string_view culture) {
    for (const auto& language : Localization::SupportedLanguages()) {
        if (!SameCulture(language.Culture(), culture)) continue;
        // The table must be loaded before RelabelAll, since the labels read from it. The culture
        // is stored in the language's own spelling, not the caller's.
        Localization::Load(language);
        Localization::SetStoredCulture(language.Culture());
        RelabelAll();
        return true;
    }
    return false;
}

void LanguageSwitch::RelabelAll() {
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        if (Engine::Scene* scene = Engine::SceneManager::GetSceneAt(i))
            for (Engine::GameObject* root : scene->GetRootGameObjects())
                Relabel(root);
    // The persistent scene has its own accessor and is walked separately, so objects kept across
    // scene loads are relabelled too.
    if (Engine::Scene* kept = Engine::SceneManager::persistentScene())
        for (Engine::GameObject* root : kept->GetRootGameObjects())
            Relabel(root);
}

} // namespace Plonkett::UI
