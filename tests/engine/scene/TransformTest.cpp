// The world pose is cached per node: every change to a node, an ancestor or the chain itself must
// show in the next read of any node below, however much of the chain was read before.
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"
#include <functional>

using namespace Engine;

namespace {

// Caching of world poses is tested by reading some nodes of a small chain, changing one, and
// comparing the next read with a pose worked out from the local values. A PoseChange pairs a name
// with a function that edits the nodes. The parameterized test applies it three times to the same
// nodes, so the edits add up and must move the leaf each time. The plain tests check the numbers
// by hand, a reparenting that keeps the world pose, and a node created late.
struct PoseChange {
    const char* name;
    std::function<void(GameObject* root, GameObject* middle, GameObject* other)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PoseChange; without it a failure would print the parameter's raw bytes.
void PrintTo(const PoseChange& c, std::ostream* os) {
    *os << c.name;
}

// A three-level chain root → middle → leaf, and another root to move nodes under.
class CachedWorldPose : public Testing::EngineTest, public ::testing::WithParamInterface<PoseChange> {
protected:
    // Members are initialised in declaration order, and each Create passes the pointer above it as
    // parent, so these lines must not be reordered.
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", root);
    GameObject* leaf = GameObject::Create("leaf", middle);
    GameObject* other = GameObject::Create("other");

    CachedWorldPose() {
        root->transform().SetLocalPosition({1, 2, 0});
        root->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
        middle->transform().SetLocalPosition({0.5f, 0, 1});
        middle->transform().SetLocalScale({2, 3, 1});
        leaf->transform().SetLocalPosition({1, 1, 0});
        leaf->transform().SetLocalRotation(Quaternion::Euler(0, 0, -45));
        other->transform().SetLocalPosition({-4, 0, 0});
        other->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    }

    // The pose from the chain as it is now, without the cache: each level maps the point into its parent.
    static Vector3 Expected(const GameObject* g) {
        const Transform* parent = g->transform().parent();
        return parent ? parent->TransformPoint(g->transform().localPosition())
                      : g->transform().localPosition();
    }
    // Walks up from the node and multiplies each parent's rotation on the left. For the leaf as
    // set up: 30° (root), 0° (middle) and -45° (leaf) give -15°.
    static Quaternion ExpectedRotation(const GameObject* g) {
        Quaternion q = Quaternion::identity();
        for (const GameObject* n = g; n; n = n->parent())
            q = n->transform().localRotation() * q;
        return q;
    }
    void ExpectFresh(const GameObject* g) {
        EXPECT_EQ(g->transform().position(), Expected(g)) << g->name();
        EXPECT_TRUE(g->transform().rotation() == ExpectedRotation(g)) << g->name();
    }
};

} // namespace

TEST_F(CachedWorldPose, ReadsMatchTheChain) {
    const Vector3 before = leaf->transform().position();
    ExpectFresh(leaf);
    ExpectFresh(middle);
    // Leaf (1, 1) scaled by (2, 3) is (2, 3), shifted by (0.5, 0) and turned 30° about the root at (1, 2).
    const float c = std::cos(30.0f * Mathf::Deg2Rad), s = std::sin(30.0f * Mathf::Deg2Rad);
    // With c = 0.866 and s = 0.5 this is 1 + 2.165 - 1.5 = 1.665, and y below is 2 + 1.25 + 2.598
    // = 5.848.
    EXPECT_NEAR(before.x, 1 + 2.5f * c - 3 * s, 1e-5f);
    EXPECT_NEAR(before.y, 2 + 2.5f * s + 3 * c, 1e-5f);
    EXPECT_NEAR(before.z, 1, 1e-6f);
    EXPECT_EQ(leaf->transform().lossyScale(), (Vector3{2, 3, 1}));
}

// Each change is made after the leaf, the middle node or nothing was read, so that stale and fresh
// caches meet it at every level.
TEST_P(CachedWorldPose, AChangeAboveShowsInTheNextRead) {
    for (int readFirst = 0; readFirst < 3; ++readFirst) {
        SCOPED_TRACE(readFirst);
        GameObject* read = readFirst == 0 ? leaf : readFirst == 1 ? middle : nullptr;
        if (read) (void)read->transform().position();
        // Taken afresh in each round, because the round before has already moved the leaf.
        const Vector3 before = leaf->transform().position();
        GetParam().apply(root, middle, other);
        ExpectFresh(leaf);
        ExpectFresh(middle);
        // Guards the case itself: a change that left the leaf where it was would let a stale pose
        // pass the checks above.
        EXPECT_NE(leaf->transform().position(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedWorldPose,
    ::testing::Values(
        PoseChange{"RootMoves",
                   [](GameObject* r, GameObject*, GameObject*) {
                       r->transform().SetLocalPosition(r->transform().localPosition() + Vector3{1, 0, 0});
                   }},
        PoseChange{"RootTurns",
                   [](GameObject* r, GameObject*, GameObject*) {
                       r->transform().SetLocalRotation(Quaternion::Euler(0, 0, 10) *
                                                       r->transform().localRotation());
                   }},
        PoseChange{"MiddleScales",
                   [](GameObject*, GameObject* m, GameObject*) {
                       m->transform().SetLocalScale(m->transform().localScale() * 1.5f);
                   }},
        PoseChange{"MiddleMovesInWorld",
                   [](GameObject*, GameObject* m, GameObject*) {
                       // Moves along the world's y axis although the parent is turned by 30°, so
                       // the setter has to convert through the parent's current pose.
                       m->transform().SetPosition(m->transform().position() + Vector3{0, -2, 0});
                   }},
        PoseChange{"MiddleGoesUnderAnotherRootKeepingItsLocalPose",
                   [](GameObject*, GameObject* m, GameObject* o) {
                       // Toggles so that each round has an effect: under the other root, then to
                       // no parent (that root has none itself), then under it again.
                       m->SetParent(m->parent() == o ? m->parent()->parent() : o, false);
                   }},
        PoseChange{"MiddleBecomesARoot", [](GameObject* r, GameObject* m,
                                            GameObject*) { m->SetParent(m->parent() ? nullptr : r, false); }},
        PoseChange{"TheOtherRootMovesAfterTakingTheMiddle",
                   [](GameObject*, GameObject* m, GameObject* o) {
                       // Only the first round reparents; the later ones just raise the new parent
                       // by 1, which the leaf must follow.
                       if (m->parent() != o) m->SetParent(o, false);
                       o->transform().SetLocalPosition(o->transform().localPosition() + Vector3{0, 1, 0});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CachedWorldPose, ReparentingWithTheWorldPoseKeptLeavesTheSubtreeInPlace) {
    const Vector3 leafBefore = leaf->transform().position();
    (void)other->transform().position();
    middle->SetParent(other);
    ExpectFresh(leaf);
    const Vector3 leafAfter = leaf->transform().position();
    EXPECT_NEAR(leafAfter.x, leafBefore.x, 1e-4f);
    EXPECT_NEAR(leafAfter.y, leafBefore.y, 1e-4f);
    // The subtree now belongs to this root, so moving it from x = -4 to 0 must carry the leaf
    // along.
    other->transform().SetLocalPosition({0, 0, 0});
    ExpectFresh(leaf);
}

TEST_F(CachedWorldPose, ANodeMadeUnderAReadParentStartsFromTheParentsPose) {
    (void)leaf->transform().position();
    GameObject* late = GameObject::Create("late", leaf);
    late->transform().SetLocalPosition({0, 1, 0});
    ExpectFresh(late);
    // The late node has been read by now, so a change of its parent must reach a cache that joined
    // the chain after the others.
    leaf->transform().SetLocalPosition({3, 3, 3});
    ExpectFresh(late);
}
