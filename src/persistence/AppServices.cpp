// The three long-lived application components on persistent objects.
#include "persistence/AppServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "persistence/AppLogic.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Settings.h"

namespace Plonkett {

namespace {
template <typename T> T* CreatePersistent(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    Engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}
} // namespace

void AppServices::EnsureCreated(std::shared_ptr<Engine::AudioMixer> mixer) {
    if (!Config::RemoteConfig::Instance()) CreatePersistent<Config::RemoteConfig>("RemoteConfig");
    if (!AppLogic::Instance()) CreatePersistent<AppLogic>("AppLogic");
    // Settings becomes the instance only when it starts; remember the copy made here until then.
    static Engine::Ref<Core::Settings> created;
    Core::Settings* settings = Core::Settings::Instance();
    if (!settings) settings = created.get();
    if (!settings) created = settings = CreatePersistent<Core::Settings>("Settings");
    if (!settings->m_MainAudioMixer) settings->m_MainAudioMixer = std::move(mixer);
}

} // namespace Plonkett
