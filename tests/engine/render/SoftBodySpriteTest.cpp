#include "engine/render/SoftBodySprite.h"
#include "engine/base/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

/// Moves the soft body with MoveTo every fixed step, as a follower does; velocity can be changed.
class Mover : public Component {
public:
    Vector2 velocity;
    SoftBodySprite* body = nullptr;
    void FixedUpdate() override {
        body->MoveTo(Vector2(body->transform().position()) + velocity * Time::fixedDeltaTime(), false);
    }
};

/// Moves its own node every fixed step, as the physics moves a body.
class Carrier : public Component {
public:
    Vector2 velocity;
    void FixedUpdate() override {
        const Vector3 p = transform().position();
        transform().SetPosition(
            {p.x + velocity.x * Time::fixedDeltaTime(), p.y + velocity.y * Time::fixedDeltaTime(), p.z});
    }
};

class SoftBody : public Testing::EngineTest {
protected:
    SoftBodySprite* Make(int points = 10, float radius = 0.5f) {
        GameObject* g = GameObject::Create("Jelly");
        g->SetActive(false);
        auto* b = g->AddComponent<SoftBodySprite>();
        b->m_PointCount = points;
        b->m_Radius = radius;
        g->SetActive(true);
        return b;
    }
    /// A body at `local` under a moved, turned (35 degrees) and scaled parent.
    SoftBodySprite* MakeUnderRig(Vector3 rigPosition, float rigScale, Vector3 local, GameObject*& rig) {
        rig = GameObject::Create("Rig");
        rig->transform().SetPosition(rigPosition);
        rig->transform().SetEulerAngles({0, 0, 35});
        rig->transform().SetLocalScale({rigScale, rigScale, 1});
        SoftBodySprite* b = Make();
        b->gameObject()->SetParent(rig, false);
        b->transform().SetLocalPosition(local);
        b->ResetShape();
        return b;
    }
    /// Largest distance of a point from its rest place around the body's centre.
    static float Deformation(const SoftBodySprite& b) {
        const Vector2 c = b.transform().position();
        float worst = 0.0f;
        for (const auto& p : b.referencePoints())
            worst = std::max(worst, Vector2::Distance(p.position, c + p.offset));
        return worst;
    }
};

} // namespace

TEST_F(SoftBody, RingOfPointsEachWithItsOwnChildNode) {
    SoftBodySprite* b = Make(8, 0.75f);
    ASSERT_EQ(b->referencePoints().size(), 8u);
    EXPECT_EQ(b->gameObject()->childCount(), 8);
    for (const auto& p : b->referencePoints()) {
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->parent(), b->gameObject());
        EXPECT_NEAR(Vector2::Distance(p.position, {}), 0.75f, 1e-4f);
        EXPECT_EQ(Vector2(p.node->transform().position()), p.position);
    }
}

TEST_F(SoftBody, MoveToCarriesTheWholeBodyAndCanResetItsVelocities) {
    SoftBodySprite* b = Make();
    auto* mover = b->gameObject()->AddComponent<Mover>();
    mover->body = b;
    mover->velocity = {6, 0};
    Step(3);
    mover->velocity = {-6, 0};
    Step(3); // the change of motion set the ring moving
    ASSERT_GT(b->referencePoints()[0].velocity.magnitude(), 0.0f);
    mover->velocity = {};
    b->MoveTo({4, -2}, true);
    EXPECT_EQ(Vector2(b->transform().position()), (Vector2{4, -2}));
    for (const auto& p : b->referencePoints()) {
        EXPECT_EQ(p.velocity, Vector2::zero());
        EXPECT_EQ(Vector2(p.node->transform().position()), p.position) << "nodes follow their points";
        EXPECT_LT(Vector2::Distance(p.position, Vector2{4, -2}), 1.5f);
    }
}

// A follower moves the body every step to where its moving parent already carried it: the node keeps
// its local place exactly, however the parent is turned and scaled, and a reset still stops the ring.
TEST_F(SoftBody, MoveToWhereTheNodeAlreadyIsKeepsItsLocalPlace) {
    GameObject* rig = nullptr;
    SoftBodySprite* b = MakeUnderRig({2.3f, -1.7f, 3}, 1.3f, {0.1f, 0.7f, 0}, rig);
    auto* mover = b->gameObject()->AddComponent<Mover>();
    mover->body = b;
    mover->velocity = {6, 0};
    Step(3);
    mover->velocity = {};
    Step(); // the stop sets the ring moving
    ASSERT_GT(b->referencePoints()[0].velocity.magnitude(), 0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        rig->transform().SetPosition(rig->transform().position() + Vector3{0.37f, 0.11f, 0});
        const Vector3 local = b->transform().localPosition();
        b->MoveTo(Vector2(b->transform().position()), frame == 9);
        EXPECT_EQ(b->transform().localPosition(), local);
    }
    for (const auto& p : b->referencePoints())
        EXPECT_EQ(p.velocity, Vector2::zero());
}

// The nodes are placed through the body's own map; under a moved, turned and scaled parent they must
// still sit on their points in world space after every fixed step.
TEST_F(SoftBody, NodesFollowTheirPointsUnderATurnedScaledParent) {
    GameObject* rig = nullptr;
    SoftBodySprite* b = MakeUnderRig({2, -1, 3}, 1.5f, {0.5f, 0, 0}, rig);
    const Vector2 start = b->referencePoints()[0].position;
    Step(); // Start
    for (int frame = 0; frame < 20; ++frame) {
        rig->transform().SetPosition(rig->transform().position() + Vector3{0.05f, 0.02f, 0});
        runtime.Step(Time::fixedDeltaTime()); // one fixed step, which places the nodes
        for (const auto& p : b->referencePoints()) {
            const Vector3 node = p.node->transform().position();
            EXPECT_NEAR(node.x, p.position.x, 1e-4f);
            EXPECT_NEAR(node.y, p.position.y, 1e-4f);
        }
    }
    EXPECT_GT(Vector2::Distance(b->referencePoints()[0].position, start), 0.5f)
        << "the points really moved with the rig";
}

TEST_F(SoftBody, ABounceSquashesTheRingThenItSettles) {
    SoftBodySprite* b = Make();
    auto* mover = b->gameObject()->AddComponent<Mover>();
    mover->body = b;
    mover->velocity = {6, 0};
    Step(30);
    EXPECT_LT(Deformation(*b), 0.01f) << "steady motion keeps the rest shape";
    mover->velocity = {-6, 0};
    Step(6);
    EXPECT_GT(Deformation(*b), 0.03f) << "the change of motion deforms the ring";
    Step(180);
    EXPECT_LT(Deformation(*b), 0.01f) << "springs bring it back";
}

// Point 0 sits on the x axis and point i mirrors point n - i across it, so a bounce along x must keep
// the ring mirrored: each edge pulls both its ends, not only the one behind.
TEST_F(SoftBody, ABounceAlongTheRingsAxisKeepsItMirrored) {
    SoftBodySprite* b = Make(10);
    auto* mover = b->gameObject()->AddComponent<Mover>();
    mover->body = b;
    mover->velocity = {6, 0};
    Step(10);
    mover->velocity = {-6, 0};
    float widest = 0.0f, worst = 0.0f;
    for (int step = 0; step < 30; ++step) {
        Step(1);
        const auto& points = b->referencePoints();
        const Vector2 c = b->transform().position();
        for (size_t i = 1; i < points.size(); ++i) {
            const Vector2 a = points[i].position - c, m = points[points.size() - i].position - c;
            worst = std::max({worst, std::fabs(a.x - m.x), std::fabs(a.y + m.y)});
        }
        widest = std::max(widest, Deformation(*b));
    }
    EXPECT_GT(widest, 0.03f) << "the bounce squashes the ring";
    EXPECT_LT(worst, 1e-4f) << "and the squash is the same on both sides of its axis";
}

// The jelly of a puck is a child of the puck: the parent's motion carries it, and the parent's bounce
// squashes it.
TEST_F(SoftBody, AMovingParentCarriesTheRingAndItsBounceSquashesIt) {
    GameObject* rig = GameObject::Create("Rig");
    auto* carrier = rig->AddComponent<Carrier>();
    SoftBodySprite* b = Make();
    b->gameObject()->SetParent(rig, false);
    carrier->velocity = {8, 0};
    Step(60);
    EXPECT_LT(Deformation(*b), 0.01f) << "steady motion keeps the rest shape, with no lag";
    carrier->velocity = {-8, 0};
    Step(4);
    EXPECT_GT(Deformation(*b), 0.03f);
    Step(180);
    EXPECT_LT(Deformation(*b), 0.01f);
}
