// A loaded scene: a name and the root objects it owns.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle) : mName(std::move(name)), mHandle(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return mName; }
    int handle() const { return mHandle; }
    bool isLoaded() const { return mIsLoaded; }
    bool IsUnloading() const { return mUnloading; }
    int rootCount() const { return static_cast<int>(mRoots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    /// First root object with this name, or null.
    GameObject* FindRoot(const std::string& name) const;
    /// Finds by path from the roots ("Root/Child"), or null.
    GameObject* Find(const std::string& path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    std::string mName;
    int mHandle;
    bool mIsLoaded = false;
    bool mUnloading = false;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

} // namespace Engine
