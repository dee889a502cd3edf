/*
 * Checks how scenes are loaded, replaced and unloaded, and how objects are built before they wake.
 * Scenes are registered by name with a builder function, a load is requested, and a stepped frame
 * carries it out; the tests then look the scene up by name. Components note in Awake what they
 * could see, which shows whether waking was held back until the builder, prefab or build scope was
 * done. The last tests also cover searching a hierarchy and changing parents.
 */
#include "engine/scene/Scene.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

// Records the value a builder set, as seen in Awake.
class Configured : public Component {
public:
    int m_Value = 0;
    // Still -1 means that Awake has not run; 0 would mean that it ran before the builder set the
    // value.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = m_Value; }
};

class Scenes : public Testing::EngineTest {
protected:
    // Runs once before the first test of the suite, so the tests that load A or B rely on these
    // registrations lasting from one test to the next.
    static void SetUpTestSuite() {
        // The value is set after AddComponent has returned. That is early enough just because
        // waking is held back while a builder runs; on an active object outside a build, Awake
        // would already have seen 0.
        SceneManager::RegisterScene(
            "A", [](Scene& s) { GameObject::Create("a-root", s)->AddComponent<Configured>()->m_Value = 7; });
        SceneManager::RegisterScene("B", [](Scene&) {
            GameObject* root = GameObject::Create("b-root"); // lands in the scene being built
            GameObject::Create("b-child", root);
        });
    }
};

} // namespace

TEST_F(Scenes, BuilderFieldsAreSetBeforeAwake) {
    SceneManager::LoadScene("A");
    Step();
    Scene* a = SceneManager::GetSceneByName("A");
    ASSERT_NE(a, nullptr);
    auto* c = a->FindRoot("a-root")->GetComponent<Configured>();
    EXPECT_EQ(c->seenInAwake, 7);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
}

TEST_F(Scenes, SingleLoadReplacesAdditiveKeepsAndPersistentSurvives) {
    SceneManager::LoadScene("A");
    Step();
    GameObject* keeper = GameObject::Create("keeper");
    // Takes the object out of the fate of the scene it was made in. The scene count below is 2,
    // for A and B, so the place where it is kept does not count as a scene.
    GameObject::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_NE(SceneManager::GetSceneByName("B")->Find("b-root/b-child"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A") << "additive loads keep the active scene";
    Ref<GameObject> keep(keeper);
    SceneManager::LoadScene("B");
    Step();
    // The single load removes the B that was loaded additively as well as A; with the old B left
    // in place the count would be 2.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_TRUE(keep) << "DontDestroyOnLoad objects survive single loads";
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    // Has to be set before the next frame, since a load that may activate can finish there.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    Step(5);
    // However many frames pass, progress stays at this value, and the scene cannot be found by
    // name until activation is allowed.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(SceneManager::GetSceneByName("A"), nullptr);
}

TEST_F(Scenes, UnknownSceneLogsAnErrorAndCompletes) {
    LogCapture capture;
    auto op = SceneManager::LoadSceneAsync("Nope");
    // Done on return, without a frame: code that waits for the operation does not hang on a name
    // that was never registered.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(capture.Count(LogLevel::Error, "Nope"), 1);
}

TEST_F(Scenes, RoutineAwaitsASceneLoad) {
    struct Loader : Component {
        bool loaded = false;
        Routine Run() {
            co_await SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
            // Looks the scene up at the moment of resuming, so the flag also proves that the scene
            // is in place by then and not merely that the wait ended.
            loaded = SceneManager::GetSceneByName("B") != nullptr;
        }
    };
    GameObject* g = GameObject::Create("loader");
    GameObject::DontDestroyOnLoad(g);
    auto* l = g->AddComponent<Loader>();
    l->StartRoutine(l->Run());
    EXPECT_TRUE(runtime.RunUntil([&] { return l->loaded; }, 10));
}

TEST_F(Scenes, UnloadDestroysTheScenesObjects) {
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Step();
    // Taken while the scene is still loaded; after the unload the Ref reads as empty, where a
    // plain pointer would dangle.
    Ref<GameObject> root(SceneManager::GetSceneByName("B")->FindRoot("b-root"));
    auto op = SceneManager::UnloadSceneAsync("B");
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(root);
}

TEST_F(Scenes, InstantiateBuildsThePrefabBeforeWakingIt) {
    // The builder has to attach the object to the parent it is given and return it, because that
    // is the object the caller gets back.
    Prefab prefab{"thing", [](GameObject* parent) {
                      GameObject* g = GameObject::Create("thing", parent);
                      g->AddComponent<Configured>()->m_Value = 3;
                      return g;
                  }};
    GameObject* parent = GameObject::Create("parent");
    GameObject* made = Instantiate(prefab, Vector3{1, 2, 0}, Quaternion::identity(), parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), parent);
    // The parent is active, so the new component would wake inside AddComponent and see 0 if the
    // instantiation did not hold waking back until the builder had returned.
    EXPECT_EQ(made->GetComponent<Configured>()->seenInAwake, 3);
    EXPECT_EQ(made->transform().position(), (Vector3{1, 2, 0}));
    LogCapture capture;
    // A prefab without a builder gives null and one logged error. The capture begins just above,
    // so nothing earlier is counted.
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(Scenes, ComponentsInChildrenAreDepthFirstWithOrWithoutInactive) {
    GameObject* r = GameObject::Create("r");
    GameObject* a = GameObject::Create("a", r);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", r);
    for (GameObject* g : {r, a, a1, b})
        g->AddComponent<Configured>()->m_Value = static_cast<int>(g->name().size());
    // Takes a1 out as well: it is active itself but lies below an inactive parent.
    a->SetActive(false);
    auto names = [](const std::vector<Configured*>& cs) {
        Strings out;
        for (auto* c : cs)
            out.push_back(c->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(r->GetComponentsInChildren<Configured>(true)), (Strings{"r", "a", "a1", "b"}));
    EXPECT_EQ(names(r->GetComponentsInChildren<Configured>(false)), (Strings{"r", "b"}));
    // The visiting form and the collecting form must agree in both modes, so that callers can swap
    // one for the other without a change of order.
    for (bool inactive : {true, false}) {
        std::vector<Configured*> visited;
        r->ForEachInChildren<Configured>([&](Configured& c) { visited.push_back(&c); }, inactive);
        EXPECT_EQ(visited, r->GetComponentsInChildren<Configured>(inactive))
            << "the same order, inactive " << inactive;
    }
    // The search begins at the object itself, not at its parent. Since a1 is inactive through its
    // parent, the call has to ask for inactive objects.
    EXPECT_EQ(a1->GetComponentInParent<Configured>(true)->gameObject(), a1);
    EXPECT_EQ(b->GetComponentInParent<Configured>()->gameObject(), b);
    // The path is relative to the object searched from, and it is followed through a although that
    // is inactive. A missing last part gives null, not the nearest match.
    EXPECT_EQ(r->Find("a/a1"), a1);
    EXPECT_EQ(r->Find("a/missing"), nullptr);
}

TEST_F(Scenes, ReparentingKeepsTheWorldPose) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetLocalPosition({3, 0, 0});
    p->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    p->transform().SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("c");
    c->transform().SetPosition({1, 1, 0});
    // Keeping the world position means working out a new local one: (1,1) less (3,0) is (-2,1),
    // turned back by 90 degrees it is (1,2), and divided by the scale of 2 it is (0.5,1).
    c->SetParent(p);
    EXPECT_EQ(c->transform().position(), (Vector3{1, 1, 0}));
    // A round trip through scale, rotation and offset: (0.5,-1) becomes (1,-2), then (2,1), then
    // (5,1), and the inverse has to undo these in the opposite order.
    EXPECT_EQ(p->transform().InverseTransformPoint(p->transform().TransformPoint({0.5f, -1, 0})),
              (Vector3{0.5f, -1, 0}));
    // With false the local values are kept instead, so the object jumps to (0.5,1,0) in the world.
    c->SetParent(nullptr, false);
    EXPECT_NE(c->transform().position(), (Vector3{1, 1, 0}));
}

TEST_F(Scenes, ObjectsMadeInAwakeOfASingleLoadLandInTheNewScene) {
    struct Maker : Component {
        // No scene is named here, so the object goes wherever new objects go at that moment.
        // During a single load that must already be the new scene, or the object would go away
        // with the old one.
        void Awake() override { made = GameObject::Create("made-in-awake"); }
        GameObject* made = nullptr;
    };
    SceneManager::RegisterScene("Maker",
                                [](Scene& s) { GameObject::Create("maker", s)->AddComponent<Maker>(); });
    SceneManager::LoadScene("Maker");
    Step();
    Scene* scene = SceneManager::GetSceneByName("Maker");
    ASSERT_NE(scene, nullptr);
    auto* maker = scene->FindRoot("maker")->GetComponent<Maker>();
    ASSERT_NE(maker->made, nullptr);
    EXPECT_EQ(maker->made->scene(), scene);
}

TEST_F(Scenes, AComponentAddedInABuildScopeToAnOlderObjectWakesWhenTheScopeEnds) {
    GameObject* older = GameObject::Create("older");
    Configured* c = nullptr;
    {
        // While this object exists, components that are added do not wake, even on an object that
        // was awake before. Its destructor at the closing brace wakes them, so fields must be set
        // inside the block.
        BuildScope scope;
        c = older->AddComponent<Configured>();
        c->m_Value = 5;
        EXPECT_EQ(c->seenInAwake, -1);
    }
    EXPECT_EQ(c->seenInAwake, 5);
}
