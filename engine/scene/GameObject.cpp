// The lifecycle rules live here: which callbacks an activation, deactivation or destroy produces, and
// in which order (object before its children, components in the order they were added).
#include "engine/scene/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name) : mTransform(*this) {
    mName = std::move(name);
}

// Calls no OnDestroy itself: DestroyNow runs NotifyDestroy over the subtree before it lets the
// object go.
GameObject::~GameObject() {
    // Children first, then components, so that component destructors can still see their object.
    mChildren.clear();
    mComponents.clear();
}

// The parent's child list owns the new object, the returned pointer does not. Scene, parent and
// list entry are in place before RefreshActivation derives the active state from the parent.
// Without a parent the object becomes a root of the scene for new objects; null comes back when
// there is no such scene.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
        GameObject* g = owned.get();
        g->mScene = parent->mScene;
        g->mParent = parent;
        parent->mChildren.push_back(std::move(owned));
        parent->NoteShapeChange();
        SceneManager::NoteCreated(g);
        g->RefreshActivation();
        return g;
    }
    Scene* scene = SceneManager::SceneForNewObjects();
    if (!scene) {
        Log::Error("GameObject::Create called without a runtime or scene: " + name);
        return nullptr;
    }
    return Create(std::move(name), *scene);
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    g->mScene = &scene;
    scene.mRoots.push_back(std::move(owned));
    SceneManager::NoteCreated(g);
    g->RefreshActivation();
    return g;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->mParent)
        g = g->mParent;
    return g;
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? mChildren[static_cast<size_t>(index)].get() : nullptr;
}

// Walks down one level per path part: "A/B" looks for A among the direct children, then for B
// among A's. The first child with a matching name is taken, without going back to a later namesake
// if the rest of the path fails. An empty path gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty() && g) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : g->mChildren)
            if (c->name() == part) {
                next = c.get();
                break;
            }
        g = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(g == this ? nullptr : g);
}

// An object counts as its own child here, which is how SetParent also refuses to make an object
// its own parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->mParent)
        if (g == ancestor) return true;
    return false;
}

// Ownership passes to the caller, so dropping the result frees the subtree. mScene stays set
// because AttachTo needs it to find the root list.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // Must come before mParent is cleared, or the old ancestors' tree versions would not rise.
    NoteShapeChange();
    mParent = nullptr;
    mTransform.InvalidateWorld();
    return self;
}

void GameObject::AttachTo(GameObject* parent, std::unique_ptr<GameObject> self) {
    mParent = parent;
    // mParent is already the new one, so this counts up the new ancestors; DetachFromParent has
    // done the old ones.
    NoteShapeChange();
    mTransform.InvalidateWorld();
    if (parent) {
        SetSceneRecursive(parent->mScene);
        parent->mChildren.push_back(std::move(self));
    } else {
        mScene->mRoots.push_back(std::move(self));
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& c : mChildren)
        c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make an object a child of its own descendant: " + mName, this);
        return;
    }
    // World values are read while the old parent still applies; after the move they would be
    // worked out from the new one.
    Vector3 pos = mTransform.position();
    Quaternion rot = mTransform.rotation();
    Vector3 scale = mTransform.lossyScale();
    auto self = DetachFromParent();
    if (!self) return;
    AttachTo(parent, std::move(self));
    if (worldPositionStays) {
        mTransform.SetPosition(pos);
        mTransform.SetRotation(rot);
        // Each axis of the world scale is divided by the new parent's: 2 under a parent of 4
        // becomes 0.5. An axis where the parent has 0 keeps the world value, which avoids dividing
        // by zero.
        Vector3 ps = parent ? parent->transform().lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        mTransform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Last, so that callbacks caused by a change of active state see the final parent and
    // transform.
    RefreshActivation();
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so the index is the final place: of four siblings three remain in
    // the list, and 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    NoteShapeChange();
    list.insert(list.begin() + index, std::move(self));
}

// mOwnVersion rises for this object alone, mTreeVersion for it and each ancestor, so one
// comparison at the top of a subtree shows whether a change was noted anywhere below.
void GameObject::NoteShapeChange() {
    ++mOwnVersion;
    for (GameObject* g = this; g; g = g->mParent)
        ++g->mTreeVersion;
}

int GameObject::GetSiblingIndex() const {
    auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    if (SceneManager::IsBuilding()) return;
    // A root has no parent to ask and counts as being under an active one.
    RefreshTree(mParent ? mParent->mActiveInHierarchy : true);
}

// Sets this object's state, then refreshes its components, then its children, so a child sees its
// parent's new state. The loops use indexes and read the size anew each turn because callbacks may
// add components or children, which could invalidate iterators.
void GameObject::RefreshTree(bool parentActive) {
    bool target =
        mActiveSelf && parentActive && !mDestroying && (mScene == nullptr || !mScene->IsUnloading());
    if (mActiveInHierarchy != target) NoteShapeChange();
    mActiveInHierarchy = target;
    for (size_t i = 0; i < mComponents.size(); ++i)
        RefreshComponent(mComponents[i].get());
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->RefreshTree(mActiveInHierarchy);
}

// Compares the wanted state with mAwoken and mEnableNotified and makes only the callbacks still
// due, so repeated calls are harmless. Each flag changes before its callback, since the callback
// may lead back in here.
void GameObject::RefreshComponent(Component* c) {
    // Every change of a component's state (added, enabled, disabled, destroying) comes through here,
    // even inside a build scope.
    NoteShapeChange();
    // Reported only on a change, and ahead of the build-scope return, so the runtime's view stays
    // current while callbacks wait.
    if (const bool live = mActiveInHierarchy && c->mEnabled && !c->mDestroying; live != c->mLive)
        if (auto* rt = Runtime::current()) rt->NoteLive(c, live);
    if (SceneManager::IsBuilding()) return;
    if (mActiveInHierarchy && !c->mDestroying) {
        if (!c->mAwoken) {
            c->mAwoken = true;
            c->Awake();
            // Awake may have deactivated the object or destroyed this component, and then OnEnable
            // must not follow.
            if (!mActiveInHierarchy || c->mDestroying) return;
        }
        if (c->mEnabled && !c->mEnableNotified) {
            c->mEnableNotified = true;
            c->OnEnable();
        } else if (!c->mEnabled && c->mEnableNotified) {
            c->mEnableNotified = false;
            c->OnDisable();
        }
    } else {
        if (c->mEnableNotified) {
            c->mEnableNotified = false;
            c->OnDisable();
        }
        // Disabling a component leaves its routines running; an inactive object stops them. A
        // component destroyed on an active object loses its routines in FinishComponent.
        if (c->mRoutineCount > 0 && !mActiveInHierarchy)
            if (auto* rt = Runtime::current()) rt->routines().StopOwnedBy(c);
    }
}

Component* GameObject::AddComponentPtr(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->mGameObject = this;
    c->mName = mName;
    mComponents.push_back(std::move(owned));
    if (auto* rt = Runtime::current()) rt->RegisterComponent(c);
    // Added inside a build scope to an object made outside it: wake it when the scope ends.
    if (SceneManager::IsBuilding()) SceneManager::NoteCreated(this);
    // Outside a build scope, Awake and OnEnable run here, before the caller gets the pointer, if
    // the object is active.
    RefreshComponent(c);
    return c;
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
    bool handled = false;
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        // No early exit: each component not being destroyed gets the message, even after another
        // has handled it.
        if (!c->mDestroying) handled |= c->HandleMessage(name, arg);
    }
    return handled;
}

bool GameObject::SendMessage(std::string_view name) {
    return SendMessage(name, MessageArg{});
}

// Marks the whole subtree before callbacks run, so none of them finds a part of it that still
// looks alive.
void GameObject::MarkDestroying(GameObject* g) {
    g->NoteShapeChange();
    g->mDestroying = true;
    for (auto& c : g->components())
        c->mDestroying = true;
    for (int i = 0; i < g->childCount(); ++i)
        MarkDestroying(g->GetChild(i));
}

void GameObject::QueueDestroy(GameObject* g) {
    if (!g || g->mDestroying) return;
    MarkDestroying(g);
    // Off the update lists at once: a destroyed object gets no further callbacks this frame.
    g->RefreshActivation();
    if (auto* rt = Runtime::current()) rt->QueueDestroy(g);
}

void GameObject::QueueDestroy(Component* c) {
    if (!c || c->mDestroying) return;
    c->mDestroying = true;
    if (c->mGameObject) c->mGameObject->RefreshComponent(c);
    if (auto* rt = Runtime::current()) rt->QueueDestroy(c);
}

// Routines stop before OnDestroy, and the runtime forgets the component last. Clearing mAwoken
// keeps OnDestroy to one call; a component that was not awoken gets none.
void GameObject::FinishComponent(Component* c) {
    Runtime* rt = Runtime::current();
    if (c->mRoutineCount > 0 && rt) rt->routines().StopOwnedBy(c);
    if (c->mAwoken) {
        c->mAwoken = false;
        c->OnDestroy();
    }
    if (rt) rt->UnregisterComponent(c);
}

void GameObject::NotifyDestroy() {
    for (size_t i = 0; i < mComponents.size(); ++i)
        FinishComponent(mComponents[i].get());
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->NotifyDestroy();
}

// The order matters: marking first, then OnDisable through RefreshTree, then OnDestroy, and only
// then the release, so callbacks can still reach the whole subtree.
void GameObject::DestroyNow() {
    MarkDestroying(this);
    RefreshTree(false);
    NotifyDestroy();
    auto self = DetachFromParent();
    // self goes out of scope here: the subtree is freed.
}

void GameObject::DestroyImmediate(GameObject* g) {
    if (g) g->DestroyNow();
}

void GameObject::DestroyComponentNow(Component* c) {
    c->mDestroying = true;
    RefreshComponent(c);
    FinishComponent(c);
    // Looked up only now because the callbacks above may have changed the list. Erasing frees the
    // component, so c must not be used afterwards.
    auto it = std::find_if(mComponents.begin(), mComponents.end(), [&](auto& p) { return p.get() == c; });
    if (it != mComponents.end()) mComponents.erase(it);
}

void GameObject::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    // Moves the whole tree that holds the object, since a child belongs to its parent's scene.
    SceneManager::MoveToPersistent(g->root());
}

} // namespace Engine
