/*
 * Loads and unloads are queued as Pending jobs by the static calls and carried out in order by
 * ProcessEndOfFrame, so a request itself tears nothing down. A load first destroys the old scenes
 * if it is single, runs the builder inside a BuildScope, then raises the loaded event and
 * completes its operation. While a scope is open, new objects are only noted; the outermost scope
 * wakes them when it closes. The State behind this is reached through the current runtime, while
 * the builder registry is shared by the whole process.
 */
#include "engine/scene/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include <algorithm>
#include <map>

namespace Engine {

namespace {
// Built on first use, so a scene may register itself from another file's static initializer.
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
} // namespace

struct SceneManager::State {
    struct Pending {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
        int requestFrame = 0;
        bool async = false;
        bool unload = false;
        // May be gone by the time the job runs, so ProcessEndOfFrame looks for it among the live
        // scenes before using it.
        Scene* target = nullptr;
    };
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<Pending> pending;
    int nextHandle = 1;
    int buildDepth = 0;
    Scene* buildTarget = nullptr;
    // Held as Ref, so an object destroyed before its scope closes reads as null and is skipped.
    std::vector<Ref<GameObject>> created;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;
};

SceneManager::State* SceneManager::CurrentState() {
    Runtime* rt = Runtime::current();
    return rt ? rt->scenes().mState.get() : nullptr;
}

using State = SceneManager::State;
static State* Current() {
    return SceneManager::CurrentState();
}

SceneManager::SceneManager() : mState(std::make_unique<State>()) {
    auto first = std::make_unique<Scene>("Untitled", mState->nextHandle++);
    first->mIsLoaded = true;
    mState->active = first.get();
    mState->scenes.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Builders()[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) {
    return Builders().count(name) > 0;
}

static std::shared_ptr<AsyncOperation> Request(const std::string& name, LoadSceneMode mode, bool async) {
    auto op = std::make_shared<AsyncOperation>();
    State* s = Current();
    if (!s || !SceneManager::HasScene(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because no builder is registered under that name");
        op->Complete();
        return op;
    }
    s->pending.push_back({name, mode, op, Time::frameCount(), async, false, nullptr});
    return op;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Request(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Request(name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    State* s = Current();
    if (!s || !scene) {
        op->Complete();
        return op;
    }
    s->pending.push_back({scene->name(), LoadSceneMode::Additive, op, Time::frameCount(), true, true, scene});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene* SceneManager::GetActiveScene() {
    State* s = Current();
    return s ? s->active : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    State* s = Current();
    if (!s || !scene || !scene->isLoaded()) return false;
    s->active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    State* s = Current();
    if (!s) return nullptr;
    for (auto& sc : s->scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    State* s = Current();
    return s ? static_cast<int>(s->scenes.size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    State* s = Current();
    if (!s || index < 0 || index >= static_cast<int>(s->scenes.size())) return nullptr;
    return s->scenes[static_cast<size_t>(index)].get();
}

Scene* SceneManager::persistentScene() {
    State* s = Current();
    if (!s) return nullptr;
    // Made on first use and kept out of the scenes list, which is why single loads and sceneCount
    // pass it by.
    if (!s->persistent) {
        s->persistent = std::make_unique<Scene>("DontDestroyOnLoad", s->nextHandle++);
        s->persistent->mIsLoaded = true;
    }
    return s->persistent.get();
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Runtime::current()->scenes().mState->loaded;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    return Runtime::current()->scenes().mState->unloaded;
}

bool SceneManager::IsBuilding() {
    State* s = Current();
    return s && s->buildDepth > 0;
}

Scene* SceneManager::SceneForNewObjects() {
    State* s = Current();
    if (!s) return nullptr;
    // The build target wins over the active scene, so an additive load fills its own scene without
    // becoming active.
    return s->buildTarget ? s->buildTarget : s->active;
}

void SceneManager::NoteCreated(GameObject* g) {
    State* s = Current();
    if (s && s->buildDepth > 0) s->created.emplace_back(g);
}

void SceneManager::MoveToPersistent(GameObject* root) {
    Scene* p = persistentScene();
    if (!p || root->scene() == p) return;
    auto self = root->DetachFromParent();
    if (!self) return;
    root->SetSceneRecursive(p);
    p->mRoots.push_back(std::move(self));
}

void SceneManager::DestroyScene(State& s, Scene* scene) {
    scene->mUnloading = true;
    // DestroyNow takes the root off the list, and OnDestroy may change the list too, so the end is
    // read afresh each time.
    while (!scene->mRoots.empty())
        scene->mRoots.back()->DestroyNow();
    scene->mIsLoaded = false;
    // Listeners get the scene already emptied but still in the list; it is freed when this method
    // returns, so they must not keep its address.
    s.unloaded.Invoke(*scene);
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> owned;
    if (it != s.scenes.end()) {
        owned = std::move(*it);
        s.scenes.erase(it);
    }
    if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
}

Scene* SceneManager::BuildScene(const std::string& name, bool makeActive) {
    State& s = *mState;
    auto owned = std::make_unique<Scene>(name, s.nextHandle++);
    Scene* scene = owned.get();
    s.scenes.push_back(std::move(owned));
    // Before Awake: objects that the new scene's components create land in the active scene.
    if (makeActive || !s.active) s.active = scene;
    {
        BuildScope scope(scene);
        // The name must be registered: for an unknown one, operator[] adds an empty function, and
        // calling that throws.
        Builders()[name](*scene);
        // Set before the scope closes, so components see a loaded scene when they wake.
        scene->mIsLoaded = true;
    }
    return scene;
}

void SceneManager::ProcessEndOfFrame() {
    State& s = *mState;
    while (!s.pending.empty()) {
        State::Pending& p = s.pending.front();
        // An asynchronous load spends its first pass going to 0.9 and holds back the jobs behind
        // it. Requested in frame 10 with nothing ahead, it is built at the end of frame 11 at the
        // earliest, or later while allowSceneActivation is false.
        if (p.async && !p.unload && p.op->progress() < 0.9f) {
            p.op->SetProgress(0.9f);
            break;
        }
        if (p.unload) {
            Scene* target = p.target;
            auto op = p.op;
            s.pending.erase(s.pending.begin());
            if (std::any_of(s.scenes.begin(), s.scenes.end(), [&](auto& sc) { return sc.get() == target; }))
                DestroyScene(s, target);
            op->Complete();
            continue;
        }
        if (!p.op->allowSceneActivation || (p.async && p.requestFrame == Time::frameCount())) break;
        // Moved off the queue before running: handlers and Awake may request more loads, which can
        // reallocate the vector and are picked up by this same loop.
        State::Pending job = std::move(p);
        s.pending.erase(s.pending.begin());
        if (job.mode == LoadSceneMode::Single)
            while (!s.scenes.empty())
                DestroyScene(s, s.scenes.back().get());
        Scene* scene = BuildScene(job.name, job.mode == LoadSceneMode::Single);
        s.loaded.Invoke(*scene, job.mode);
        job.op->Complete();
    }
}

void SceneManager::UnloadEverything() {
    State& s = *mState;
    s.pending.clear();
    while (!s.scenes.empty())
        DestroyScene(s, s.scenes.back().get());
    // The persistent scene goes last, so its objects are still there while the others are torn
    // down.
    if (s.persistent) {
        s.persistent->mUnloading = true;
        while (!s.persistent->mRoots.empty())
            s.persistent->mRoots.back()->DestroyNow();
        s.persistent.reset();
    }
}

BuildScope::BuildScope(Scene* target) {
    State* s = Current();
    mPreviousTarget = s ? s->buildTarget : nullptr;
    mFirstCreated = s ? s->created.size() : 0;
    if (!s) return;
    ++s->buildDepth;
    // A null target keeps the outer one, so a prefab instantiated in a scene builder lands in the
    // scene being built.
    if (target) s->buildTarget = target;
}

BuildScope::~BuildScope() {
    State* s = Current();
    if (!s) return;
    s->buildTarget = mPreviousTarget;
    // Only the outermost scope wakes objects. If a scene scope opens at 0 and a prefab scope
    // inside it at 2, closing the inner one just lowers the depth from 2 to 1, and the outer one
    // wakes everything from 0 on.
    if (--s->buildDepth > 0) return;
    // Copy out first: Awake may build more objects.
    std::vector<Ref<GameObject>> made(s->created.begin() + static_cast<long>(mFirstCreated),
                                      s->created.end());
    s->created.resize(mFirstCreated);
    for (auto& r : made)
        if (GameObject* g = r.get()) g->RefreshActivation();
}

} // namespace Engine
