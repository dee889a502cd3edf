// Changes of shape are counted where they happen and in every ancestor, and nowhere else, so that a
// pass over one subtree can tell whether that subtree is as it left it.
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include <functional>

using namespace Engine;

namespace {

class Marker : public Component {};

struct Tree {
    GameObject* root;
    GameObject* node;    // the object each case changes
    GameObject* sibling; // beside it, under the same parent
    GameObject* other;   // in another tree
};

} // namespace

using TreeVersion = Testing::EngineTest;

TEST_F(TreeVersion, AChangeCountsInTheObjectAndItsAncestorsOnly) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool siblingChanges;
    };
    const Case cases[] = {
        {"child made", [](Tree& t) { GameObject::Create("child", t.node); }, false},
        {"deactivated", [](Tree& t) { t.node->SetActive(false); }, false},
        {"parent deactivated below it", [](Tree& t) { GameObject::Create("leaf", t.node)->SetActive(false); },
         false},
        {"component added", [](Tree& t) { t.node->AddComponent<Marker>(); }, false},
        {"component disabled", [](Tree& t) { t.node->GetComponent<Marker>()->SetEnabled(false); }, false},
        {"component destroyed", [](Tree& t) { Object::Destroy(t.node->GetComponent<Marker>()); }, false},
        {"moved to the front", [](Tree& t) { t.node->SetSiblingIndex(0); }, false},
        {"moved under its sibling", [](Tree& t) { t.node->SetParent(t.sibling); }, true},
        {"destroyed", [](Tree& t) { Object::Destroy(t.node); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        t.root = GameObject::Create("root");
        t.sibling = GameObject::Create("sibling", t.root);
        t.node = GameObject::Create("node", t.root);
        t.node->AddComponent<Marker>();
        t.other = GameObject::Create("other");
        Step();
        const uint64_t root = t.root->treeVersion(), node = t.node->treeVersion(),
                       sibling = t.sibling->treeVersion(), rootOwn = t.root->ownVersion(),
                       nodeOwn = t.node->ownVersion(), other = t.other->treeVersion();
        c.change(t);
        EXPECT_GT(t.root->treeVersion(), root);
        EXPECT_GT(t.node->treeVersion(), node);
        EXPECT_EQ(t.sibling->treeVersion() != sibling, c.siblingChanges);
        EXPECT_EQ(t.other->treeVersion(), other);
        // Each case changes the node itself; the root only holds it.
        EXPECT_GT(t.node->ownVersion(), nodeOwn);
        EXPECT_EQ(t.root->ownVersion(), rootOwn);
        Step(); // deferred destroys happen here
        GameObject::DestroyImmediate(t.root);
        GameObject::DestroyImmediate(t.other);
    }
}
