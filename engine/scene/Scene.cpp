/*
 * Lookups walk the owned roots in list order, so the first of several with the same name wins.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (auto& r : mRoots)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : mRoots)
        if (r->name() == name) return r.get();
    return nullptr;
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    // Without a slash, substr took the whole path; "A/B/C" finds root "A" and asks it for "B/C".
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

} // namespace Engine
