// A node of the scene tree: a name, an own active flag, ordered children it owns, components it owns,
// and one Transform. Changes to the tree are safe while it is walked (loops re-read sizes by index).
#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Scene;
struct MessageArg;

class GameObject final : public Object {
public:
    /// Makes an object under the parent, or as a root of the scene being built (else the active scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Makes a root object in the given scene.
    static GameObject* Create(std::string name, Scene& scene);
    /// Moves a root object (or the root above it) to the persistent scene that survives single loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// Destroys now, with OnDisable and OnDestroy; for teardown and tests, prefer Destroy.
    static void DestroyImmediate(GameObject* object);

    ~GameObject() override;

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }
    Scene* scene() const { return mScene; }
    GameObject* parent() const { return mParent; }
    GameObject* root();
    int childCount() const { return static_cast<int>(mChildren.size()); }
    GameObject* GetChild(int index) const;
    /// Descendant by relative path ("a/b/c"), or null.
    GameObject* Find(std::string_view path) const;
    /// Re-parents this object (null makes it a root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    bool IsChildOf(const GameObject* ancestor) const;
    /// Counts changes to the shape of this object's subtree, itself included: objects made, moved,
    /// reordered or destroyed; components added, woken, enabled, disabled or destroyed; activity in the
    /// hierarchy. A pass that read the subtree can tell that it is as the pass left it.
    uint64_t treeVersion() const { return mTreeVersion; }
    /// The same for changes of this object alone (its components, activity, parent and place).
    uint64_t ownVersion() const { return mOwnVersion; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    /// Sets the own active flag; Awake/OnEnable or OnDisable follow for the subtree it affects.
    void SetActive(bool active);
    int layer = 0;
    std::string tag = "Untagged";

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    /// First match on this object or below, depth first (node before children).
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Calls `f(T&)` for each of them in the same order, without making a list. `f` must not add or
    /// remove components or objects below this one.
    template <typename T, typename F> void ForEachInChildren(F&& f, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    /// Calls the named handler on every component of this object; false when none had it.
    bool SendMessage(std::string_view name, const MessageArg& arg);
    bool SendMessage(std::string_view name);

    // Used by the runtime and scene manager.
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    /// Brings lifecycle flags in line with the hierarchy: Awake/OnEnable or OnDisable as needed.
    void RefreshActivation();
    void RefreshComponent(Component* c);
    /// Detaches and destroys now (subtree first gets OnDisable, then OnDestroy).
    void DestroyNow();
    void DestroyComponentNow(Component* c);
    std::unique_ptr<GameObject> DetachFromParent();
    void AttachTo(GameObject* parent, std::unique_ptr<GameObject> self);

private:
    /// Counts a change of this object's shape here and in the tree versions of its ancestors.
    void NoteShapeChange();
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string name);
    Component* AddComponentPtr(std::unique_ptr<Component> c);
    void RefreshTree(bool parentActive);
    void NotifyDestroy();
    /// Stops its routines, calls OnDestroy once if it woke, and takes it off the update lists.
    static void FinishComponent(Component* c);
    static void MarkDestroying(GameObject* g);
    void SetSceneRecursive(Scene* scene);

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform mTransform;
    Scene* mScene = nullptr;
    GameObject* mParent = nullptr;
    uint64_t mTreeVersion = 0;
    uint64_t mOwnVersion = 0;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
};

} // namespace Engine

// Component must be complete for the member templates below.
#include "engine/scene/Component.h"

namespace Engine {

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    owned->mFrameHooks = Component::FrameHooksOf<T>();
    return static_cast<T*>(AddComponentPtr(std::move(owned)));
}

template <typename T> T* GameObject::GetComponent() const {
    for (auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
}

template <typename T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    for (auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (auto& ch : mChildren)
        ch->CollectInChildren(out, includeInactive);
}

// Walks the tree without a list, so that a per-frame look-up allocates nothing.
template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    for (auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    for (auto& ch : mChildren)
        if (T* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T, typename F> void GameObject::ForEachInChildren(F&& f, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    for (auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) f(*t);
    for (auto& ch : mChildren)
        ch->template ForEachInChildren<T>(f, includeInactive);
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <typename T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->mParent) {
        if (!includeInactive && !g->mActiveInHierarchy) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

} // namespace Engine
