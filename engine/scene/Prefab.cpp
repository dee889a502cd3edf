/*
 * Both Instantiate forms share one Build, which places the root before its BuildScope closes, so
 * Awake and OnEnable already see the final position and rotation.
 */
#include "engine/scene/Prefab.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

static GameObject* Build(const Prefab& prefab, GameObject* parent, const Vector3* pos,
                         const Quaternion* rot) {
    if (!prefab) {
        Log::Error("Instantiate called with an empty template '" + prefab.name + "'");
        return nullptr;
    }
    BuildScope scope;
    GameObject* root = prefab.build(parent);
    // These are world values, so a parent's own placement is undone; a null pointer keeps what the
    // builder set.
    if (root && pos) root->transform().SetPosition(*pos);
    if (root && rot) root->transform().SetRotation(*rot);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent) {
    return Build(prefab, parent, &position, &rotation);
}

} // namespace Engine
