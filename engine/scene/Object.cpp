#include "engine/scene/Object.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
uint64_t sNextInstanceId = 0;

// Linked in with the first Object, so every log line with a context object can name it.
[[maybe_unused]] const bool sContextNamerInstalled =
    (Log::SetContextNamer([](const Object* context) { return context->name(); }), true);
} // namespace

Object::Object() : mInstanceId(++sNextInstanceId), mLife(LifeHandle::New()) {}

Object::~Object() {
    mLife.Expire();
}

void Object::Destroy(Object* object) {
    if (!object || object->mDestroying) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        GameObject::QueueDestroy(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        GameObject::QueueDestroy(c);
}

} // namespace Engine
