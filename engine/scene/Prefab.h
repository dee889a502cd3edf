// A prefab is a builder that makes an object subtree under a parent. Instantiating it runs the builder
// inside a BuildScope, so Awake/OnEnable see every field the builder set.
#pragma once
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include <functional>
#include <string>

namespace Engine {

class GameObject;

struct Prefab {
    std::string name;
    /// Makes the subtree under the parent (null: a root of the active scene) and returns its root.
    std::function<GameObject*(GameObject* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Builds a new copy of the template; null (with an error) when the template is empty.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
/// Builds a copy and places it at the world position and rotation.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);

} // namespace Engine
