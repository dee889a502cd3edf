// Scenes are built in code by builders registered by name. Loads and unloads are carried out at the
// end of the frame; asynchronous loads report progress and can hold their activation back.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/AsyncOperation.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

/// Fills a new scene with its objects. Lifecycle calls wait until the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    /// Registers (or replaces) the builder of a scene; the registry is global and outlives runtimes.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    /// Loads at the end of this frame. Single unloads every other scene but the persistent one.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts an asynchronous load; an unknown name logs an error and returns a done operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    /// Loaded scenes, not counting the persistent one.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    /// The scene that DontDestroyOnLoad moves objects into.
    static Scene* persistentScene();

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();

    // Used by GameObject and prefab instantiation.
    static bool IsBuilding();
    static Scene* SceneForNewObjects();
    static void NoteCreated(GameObject* g);
    static void MoveToPersistent(GameObject* root);

    // Owned by the runtime.
    SceneManager();
    ~SceneManager();
    /// Runs the loads and unloads that are due; called by the runtime at the end of each frame.
    void ProcessEndOfFrame();
    void UnloadEverything();
    /// Builds a scene now, with lifecycle calls after the builder; used for loads. With makeActive (or
    /// when no scene is active) it becomes the active scene before its objects wake.
    Scene* BuildScene(const std::string& name, bool makeActive);

    struct State;
    static State* CurrentState();

private:
    static void DestroyScene(State& s, Scene* scene);
    friend class BuildScope;
    std::unique_ptr<State> mState;
};

/// Holds back Awake/OnEnable of objects made while it lives; on the way out they run in creation order.
class BuildScope {
public:
    explicit BuildScope(Scene* target = nullptr);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene* mPreviousTarget;
    size_t mFirstCreated;
};

} // namespace Engine
