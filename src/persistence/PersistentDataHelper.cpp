// The one relay: created on demand, a second copy removes itself, destruction clears the instance.
#include "persistence/PersistentDataHelper.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Persistence {

// Maintains one process-wide relay component, reached through a reference that Instance, Awake and
// OnDestroy share. Instance creates the relay on demand, and Awake makes the first copy the live
// one and destroys later ones.
Engine::Ref<PersistentDataHelper> PersistentDataHelper::sInstance;

PersistentDataHelper* PersistentDataHelper::Instance() {
    if (!sInstance) {
        if (!Engine::Runtime::current()) return nullptr;
        Engine::GameObject* go = Engine::GameObject::Create("PersistentDataHelper");
        if (!go) return nullptr;
        Engine::GameObject::DontDestroyOnLoad(go);
        sInstance = go->AddComponent<PersistentDataHelper>();
    }
    return sInstance.get();
}

void PersistentDataHelper::Awake() {
    if (sInstance && sInstance.get() != this) {
        Destroy(this);
        return;
    }
    sInstance = this;
}

void PersistentDataHelper::OnDestroy() {
    // A discarded copy is also destroyed and must leave the live relay's reference alone.
    if (sInstance.get() == this) sInstance.Reset();
}

} // namespace Corvane::Persistence
