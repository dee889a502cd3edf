#include "engine/scene/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
uint64_t sNextInstanceId = 0;
}

Object::Object() : mInstanceId(++sNextInstanceId), mLife(std::make_shared<LifeToken>()) {}

Object::~Object() {
    mLife->alive = false;
}

void Object::Destroy(Object* object) {
    if (!object || object->mDestroying) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        GameObject::QueueDestroy(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        GameObject::QueueDestroy(c);
}

} // namespace Engine
