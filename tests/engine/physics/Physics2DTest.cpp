// 2D physics behaviours on the engine: bounces, kinematic moves, triggers, ignored pairs, activation,
// removal inside callbacks, teleports, forces, layers, queries and invalid shapes.
#include "PhysicsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include <cmath>

using namespace Engine;
using Testing::ContactLog;

namespace {

/// Four walls around the field x in [-8, 8], y in [-5, 5], one unit thick.
void Field(float bounciness, float friction) {
    struct Side {
        const char* name;
        Vector2 at, size;
    };
    // The inner faces lie half a wall's thickness inside the centres: 5.5 - 0.5 = 5 and 8.5 - 0.5
    // = 8. Top and bottom reach from -9 to 9 and the sides from -6 to 6, so the walls overlap at
    // the corners and leave no gap for a ball.
    for (Side s : {Side{"top", {0, 5.5f}, {18, 1}}, Side{"bottom", {0, -5.5f}, {18, 1}},
                   Side{"left", {-8.5f, 0}, {1, 12}}, Side{"right", {8.5f, 0}, {1, 12}}}) {
        GameObject* g = GameObject::Create(s.name);
        g->transform().SetPosition({s.at.x, s.at.y, 0});
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(s.size);
        c->SetBounciness(bounciness);
        c->SetFriction(friction);
    }
}

} // namespace

class Physics2DTest : public Testing::PhysicsTest {};

// A thousand steps of 0.02 s are 20 s, in which the puck travels 140 units across and 100 up and
// down. With a radius of 0.25 the free way is 15.5 by 9.5 units, which makes about 19 wall hits
// and puts the count of more than 15 within reach.
TEST_F(Physics2DTest, PuckWithFullBouncinessAndNoFrictionKeepsItsSpeedOverManyBounces) {
    Field(1.0f, 0.0f);
    GameObject* puck = Ball("puck", {0, 0}, {7.0f, 5.0f});
    auto* collider = puck->GetComponent<CircleCollider2D>();
    collider->SetBounciness(1.0f);
    collider->SetFriction(0.0f);
    Body(puck).SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    const float speed = Vector2{7.0f, 5.0f}.magnitude();

    // The lowest and highest speed of the whole run are kept, so a gain at one wall that a loss at
    // the next makes up for still fails the test.
    float lo = speed, hi = speed;
    for (int i = 0; i < 1000; ++i) {
        FixedSteps();
        float s = Body(puck).velocity().magnitude();
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        Vector3 p = puck->transform().position();
        // Asserted in every step, since a puck outside the walls would meet nothing more and would
        // keep its speed for the wrong reason.
        ASSERT_LT(std::fabs(p.x), 8.0f) << "step " << i;
        ASSERT_LT(std::fabs(p.y), 5.0f) << "step " << i;
    }
    EXPECT_GT(LogOf(puck).Count("CollisionEnter"), 15) << "the puck crossed the field many times";
    EXPECT_NEAR(lo, speed, speed * 0.01f);
    EXPECT_NEAR(hi, speed, speed * 0.01f);
}

TEST_F(Physics2DTest, ASlowHitBouncesOnlyAboveTheBounceThreshold) {
    // Approaching the floor at half a unit per second: below Box2D's usual threshold it stops there.
    Field(1.0f, 0.0f);
    // The ball's lower edge starts at -4.4 - 0.25 = -4.65, which is 0.35 above the floor at -5. At
    // 0.5 units per second it arrives after 0.7 s, or 35 steps, well within the 100 that are run.
    GameObject* sticky = Ball("sticky", {-3, -4.4f}, {0, -0.5f});
    GameObject* bouncy = Ball("bouncy", {3, -4.4f}, {0, -0.5f});
    for (GameObject* g : {sticky, bouncy}) {
        g->GetComponent<CircleCollider2D>()->SetBounciness(1.0f);
        g->GetComponent<CircleCollider2D>()->SetFriction(0.0f);
    }
    // Only this ball's threshold is lowered. The walls keep theirs, so a lower value on one of the
    // two colliders must be enough to let the pair bounce.
    bouncy->GetComponent<CircleCollider2D>()->SetBounceThreshold(0.0f);
    // A collider whose threshold was never set has 1 unit per second, and the approach at 0.5
    // stays below it.
    EXPECT_FLOAT_EQ(sticky->GetComponent<CircleCollider2D>()->bounceThreshold(), 1.0f);
    FixedSteps(100);
    ASSERT_GT(LogOf(sticky).Count("CollisionEnter"), 0);
    ASSERT_GT(LogOf(bouncy).Count("CollisionEnter"), 0);
    // Both balls are fully bouncy, so the threshold alone decides between coming to rest and
    // leaving at the speed of arrival.
    EXPECT_NEAR(Body(sticky).velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(Body(bouncy).velocity().y, 0.5f, 0.05f);
}

// The paddle is moved by target positions, one per step, and never gets a velocity of its own. The
// step has to turn each move into motion that pushes, or the ball would be left behind or
// overlapped.
TEST_F(Physics2DTest, KinematicMovePositionSweepsAndPushesADynamicBall) {
    GameObject* paddle = Box("paddle", {-2, 0}, {0.5f, 2});
    auto* rb = paddle->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* ball = Ball("ball", {0, 0});

    float x = -2.0f;
    for (int i = 0; i < 40; ++i) {
        x += 0.1f; // 5 units per second
        rb->MovePosition({x, 0});
        FixedSteps();
        // Meeting the ball must not hold the paddle back: a kinematic body reaches its target
        // whether or not something is in the way.
        EXPECT_NEAR(paddle->transform().position().x, x, 1e-4f) << "the move lands where asked, step " << i;
    }
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f) << "a move leaves no velocity behind";
    // One enter over the whole push means that the contact is not lost and found again while the
    // two travel together.
    EXPECT_EQ(LogOf(paddle).Count("CollisionEnter"), 1);
    EXPECT_EQ(LogOf(ball).Count("CollisionEnter"), 1);
    EXPECT_GT(Body(ball).velocity().x, 4.0f) << "the paddle pushed the ball along";
    // At contact the centres are half the paddle's width plus the ball's radius apart, 0.25 +
    // 0.25. The 0.05 taken off allows for the small overlap a solver leaves.
    EXPECT_GT(ball->transform().position().x, x + 0.25f + 0.25f - 0.05f)
        << "the ball stays ahead of the paddle";
}

TEST_F(Physics2DTest, BallCrossingASensorEntersStaysEachStepAndExitsOnce) {
    GameObject* sensor = Box("sensor", {0, 0}, {1, 1}, true);
    GameObject* ball = Ball("ball", {-2, 0}, {5, 0});
    // Minus one means not seen yet. It keeps the step in which the event first shows up in the log
    // from being overwritten by later steps.
    int enterStep = -1, exitStep = -1;
    for (int i = 0; i < 60; ++i) {
        FixedSteps();
        const auto& log = LogOf(sensor);
        if (enterStep < 0 && log.Count("TriggerEnter") == 1) enterStep = i;
        if (exitStep < 0 && log.Count("TriggerExit") == 1) exitStep = i;
    }
    ASSERT_GE(enterStep, 0);
    ASSERT_GT(exitStep, enterStep);
    // Overlapping while |x| < 0.75 at 5 units per second: 0.3 s, 15 steps.
    EXPECT_NEAR(exitStep - enterStep, 15, 1);
    for (GameObject* g : {sensor, ball}) {
        EXPECT_EQ(LogOf(g).Count("TriggerEnter"), 1) << g->name();
        // The entering and the leaving step bring no stay. With an enter in step 10 and an exit in
        // step 25, say, 25 - 10 - 1 = 14 stays are due.
        EXPECT_EQ(LogOf(g).Count("TriggerStay"), exitStep - enterStep - 1)
            << g->name() << ": a stay on every step between";
        EXPECT_EQ(LogOf(g).Count("TriggerExit"), 1) << g->name();
    }
    // A log line is the kind of event and the other object's name, so each side must name its
    // partner and not itself.
    EXPECT_EQ(LogOf(sensor).lines.front(), "TriggerEnter:ball");
    EXPECT_EQ(LogOf(ball).lines.front(), "TriggerEnter:sensor");
    EXPECT_NEAR(Body(ball).velocity().x, 5.0f, 1e-5f) << "a trigger does not push";
}

// The balls close in at 6 units per second over a gap of 4 - 0.5 - 0.5 = 3 units and meet after
// about 25 steps, so the limit of 100 is reached only if no contact is reported at all. Both logs
// are read in the step that reported the hit.
TEST_F(Physics2DTest, HeadOnHitReportsRelativeVelocityBeforeTheSolveAndTheContactBetweenTheBalls) {
    GameObject* a = Ball("a", {-2, 3}, {3, 0}, 0.5f);
    GameObject* b = Ball("b", {2, 3}, {-3, 0}, 0.5f);
    ASSERT_TRUE(runtime.RunUntil([&] { return LogOf(a).Count("CollisionEnter") > 0; }, 100));
    const ContactLog& la = LogOf(a);
    const ContactLog& lb = LogOf(b);
    EXPECT_EQ(lb.Count("CollisionEnter"), 1);
    // For a this is -3 - 3 = -6. Velocities read after the solve would give about zero, because
    // the hit stops both balls.
    EXPECT_EQ(la.lastRelativeVelocity, (Vector2{-6, 0})) << "the other's velocity minus its own";
    EXPECT_EQ(lb.lastRelativeVelocity, (Vector2{6, 0}));
    ASSERT_GE(la.lastContacts.size(), 1u);
    EXPECT_NEAR(la.lastContacts[0].point.x, 0.0f, 0.05f);
    EXPECT_NEAR(la.lastContacts[0].point.y, 3.0f, 1e-4f);
    // Each side gets the normal from its own point of view, so the two are opposite: b lies to the
    // right of a and a's normal points left.
    EXPECT_EQ(la.lastContacts[0].normal, (Vector2{-1, 0})) << "pointing from the other ball towards this one";
    ASSERT_GE(lb.lastContacts.size(), 1u);
    EXPECT_EQ(lb.lastContacts[0].normal, (Vector2{1, 0}));
    EXPECT_EQ(la.lastOwnCollider, a->GetComponent<Collider2D>());
    EXPECT_NEAR(Body(a).velocity().x, 0.0f, 0.01f) << "the solve that followed the report stopped both balls";
}

struct IgnoreCase {
    const char* name;
    bool trigger;
};

class IgnoreLiveContact : public Testing::PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

// The same course runs for a trigger and a solid pair: touch, ignore while touching, then restore.
// Ignoring must end a contact that already exists, not just keep new ones from starting.
TEST_P(IgnoreLiveContact, EndsTheContactAtTheNextStepAndRestoringBringsItBack) {
    const bool trigger = GetParam().trigger;
    GameObject* block = Box("block", {0, 0}, {2, 2}, trigger);
    // A solid contact needs pressure to stay: the ball rests on the block under gravity.
    GameObject* ball = Ball("ball", {0, trigger ? 0.0f : 1.24f});
    if (!trigger) {
        Physics2D::SetGravity({0, -10});
        Body(ball).SetGravityScale(1.0f);
    }
    FixedSteps(5);
    const std::string kind = trigger ? "Trigger" : "Collision";
    ASSERT_EQ(LogOf(block).Count(kind + "Enter"), 1);
    ASSERT_GE(LogOf(block).Count(kind + "Stay"), 3);

    auto* a = block->GetComponent<Collider2D>();
    auto* b = ball->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(a, b);
    // Asked with the two colliders swapped, since the setting belongs to the pair and not to an
    // order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
    // Both logs are emptied here so that the comparison below covers the whole list: one exit and
    // no stay or second exit in five steps.
    LogOf(block).lines.clear();
    LogOf(ball).lines.clear();
    FixedSteps(5);
    EXPECT_EQ(LogOf(block).lines, (std::vector<std::string>{kind + "Exit:ball"}));
    EXPECT_EQ(LogOf(ball).lines, (std::vector<std::string>{kind + "Exit:block"}));
    if (!trigger) {
        EXPECT_LT(ball->transform().position().y, 1.2f) << "the ball sinks through the ignored block";
        // The ball has begun to fall through the block. It is halted while it still overlaps,
        // because restoring the pair can only bring an enter if the two are touching.
        Body(ball).SetVelocity({0, 0});
        Body(ball).SetGravityScale(0.0f);
    }
    Physics2D::IgnoreCollision(a, b, false);
    LogOf(block).lines.clear();
    FixedSteps();
    EXPECT_EQ(LogOf(block).Count(kind + "Enter"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, IgnoreLiveContact,
                         ::testing::Values(IgnoreCase{"Trigger", true}, IgnoreCase{"Solid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs both halves of an activation round trip. The exit comes from SetActive itself without a
// step, while the new enter needs the next step to find the overlap again.
TEST_F(Physics2DTest, DeactivatingMidContactExitsAtOnceAndReactivatingEntersAgainAtTheSamePose) {
    GameObject* sensor = Box("sensor", {0, 0}, {2, 2}, true);
    GameObject* ball = Ball("ball", {0.5f, 0});
    FixedSteps(3);
    ASSERT_EQ(LogOf(sensor).Count("TriggerEnter"), 1);
    LogOf(sensor).lines.clear();
    LogOf(ball).lines.clear();

    ball->SetActive(false);
    // Compared before any step is run, so the exit cannot have come from the simulation.
    EXPECT_EQ(LogOf(sensor).lines, (std::vector<std::string>{"TriggerExit:ball"}))
        << "exit delivered at deactivation";
    EXPECT_TRUE(LogOf(ball).lines.empty()) << "an inactive object gets no callbacks";
    EXPECT_FALSE(Body(ball).inWorld());
    FixedSteps(3);
    EXPECT_EQ(LogOf(sensor).lines.size(), 1u) << "no stays while it is away";

    ball->SetActive(true);
    EXPECT_EQ(Body(ball).position(), (Vector2{0.5f, 0}));
    FixedSteps();
    // The sensor's log was cleared before the ball left, so this one enter is the new one; the
    // earlier enter is not counted.
    EXPECT_EQ(LogOf(sensor).Count("TriggerEnter"), 1);
    EXPECT_EQ(LogOf(ball).Count("TriggerEnter"), 1);
}

// Switching off the simulation differs from deactivating: the object stays active and its
// transform stays readable, but the body neither moves nor takes part in contacts and queries.
TEST_F(Physics2DTest, NotSimulatedBodyLeavesTheWorldKeepsItsPoseAndComesBack) {
    GameObject* sensor = Box("sensor", {0, 0}, {2, 2}, true);
    GameObject* ball = Ball("ball", {0, 0}, {1, 0});
    FixedSteps(2);
    ASSERT_EQ(LogOf(sensor).Count("TriggerEnter"), 1);
    Rigidbody2D& rb = Body(ball);
    rb.SetSimulated(false);
    // Read after the switch-off, so the ten steps that follow are measured against the pose the
    // body was left with.
    const Vector2 held = rb.position();
    FixedSteps(10);
    EXPECT_EQ(LogOf(sensor).Count("TriggerExit"), 1);
    EXPECT_EQ(LogOf(sensor).Count("TriggerStay"), 1) << "only the stay before it left";
    EXPECT_EQ(rb.position(), held);
    EXPECT_EQ(Vector2(ball->transform().position()), held);
    EXPECT_EQ(Physics2D::OverlapPoint(held), sensor->GetComponent<Collider2D>())
        << "queries skip the held ball";

    rb.SetSimulated(true);
    FixedSteps();
    // This log is not cleared on the way, so two is the first enter plus the one after the return.
    EXPECT_EQ(LogOf(sensor).Count("TriggerEnter"), 2);
    EXPECT_GT(rb.position().x, held.x) << "it moves on with its kept velocity";
}

TEST_F(Physics2DTest, CallbacksReachComponentsOfTheColliderObjectAndOfItsBodyObject) {
    GameObject* ship = Ball("ship", {0, 0}, {2, 0});
    // With its own collider off, the ship can only touch the wall through the hull's circle.
    // Otherwise a hit on the ship itself would also satisfy the counts.
    ship->GetComponent<Collider2D>()->SetEnabled(false);
    GameObject* hull = Place("hull", {0, 0}, ship);
    hull->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    hull->AddComponent<ContactLog>();
    Box("wall", {1.5f, 0}, {1, 4});
    // The hull has no body, so its collider belongs to the nearest one above it, the ship's.
    EXPECT_EQ(hull->GetComponent<Collider2D>()->attachedRigidbody(), &Body(ship));

    FixedSteps(40);
    EXPECT_EQ(LogOf(ship).Count("CollisionEnter"), 1) << "the body's object hears its child's collider";
    EXPECT_EQ(LogOf(hull).Count("CollisionEnter"), 1);
    // The wall's left face is at 1.5 - 0.5 = 1 and the hull's radius is 0.25, so the ship should
    // come to rest near 0.75. Unhindered it would be at 2 * 0.8 = 1.6 after 40 steps.
    EXPECT_LT(ship->transform().position().x, 1.0f) << "the child's shape stopped the parent body";
    EXPECT_EQ(LogOf(ship).lastOwnCollider, hull->GetComponent<Collider2D>());
}

// Three ways to take an object out, which differ in how long its collider stays valid for events
// that are still to be delivered.
enum class Act { Deactivate, Destroy, DestroyImmediate };

struct ActCase {
    const char* name;
    Act act;
    int sensorExits; ///< A collider freed at once has no valid pointer left to report its exit with.
};

class ActInCallback : public Testing::PhysicsTest, public ::testing::WithParamInterface<ActCase> {};

// Contact events wait in a queue while handlers run, and a handler may remove an object that
// queued events still name. The test watches that b's events arrive all the same and that nothing
// more is told about a beyond its enter and one exit.
TEST_P(ActInCallback, HandlerRemovingTheOtherObjectIsSafeAndLaterEventsStillArrive) {
    GameObject* sensor = Box("sensor", {0, 0}, {1, 4}, true);
    GameObject* a = Ball("a", {-1, 1}, {5, 0});
    GameObject* b = Ball("b", {-1, -1}, {5, 0});
    // A plain pointer would dangle once the object is destroyed. The Ref turns false instead and
    // tells whether a still exists.
    Ref<GameObject> refA(a);
    const Act act = GetParam().act;
    // Both balls enter in the same step; the handler removes the first while the second is still queued.
    LogOf(sensor).onEnter = [&](Collider2D* other) {
        GameObject* g = other->gameObject();
        if (g->name() != "a") return;
        if (act == Act::Deactivate) g->SetActive(false);
        if (act == Act::Destroy) Object::Destroy(g);
        if (act == Act::DestroyImmediate) GameObject::DestroyImmediate(g);
    };
    FixedSteps(40);
    // Destroy and DestroyImmediate have both taken the object away by the end of the 40 steps; a
    // deactivated one is still there.
    EXPECT_EQ(static_cast<bool>(refA), act == Act::Deactivate);
    const ContactLog& log = LogOf(sensor);
    EXPECT_EQ(log.Count("TriggerEnter"), 2);
    // One exit belongs to b, which passes through undisturbed. The second is the exit of a,
    // reported only where its collider was still valid at that time.
    EXPECT_EQ(log.Count("TriggerExit"), GetParam().sensorExits);
    EXPECT_EQ(LogOf(b).Count("TriggerEnter"), 1);
    EXPECT_EQ(LogOf(b).Count("TriggerExit"), 1);
    for (const auto& line : log.lines) {
        if (line.find(":a") == std::string::npos) continue;
        // Lines without the name a were skipped above. Those left may be its enter or its exit,
        // but no stay, because it was removed as soon as it entered.
        EXPECT_TRUE(line == "TriggerEnter:a" || line == "TriggerExit:a") << line;
    }
    if (refA) {
        // The log sits on the ball itself, so it may be read only where the ball survived.
        EXPECT_EQ(LogOf(a).Count("TriggerExit"), 0) << "the inactive ball hears nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, ActInCallback,
                         ::testing::Values(ActCase{"Deactivate", Act::Deactivate, 2},
                                           ActCase{"Destroy", Act::Destroy, 2},
                                           ActCase{"DestroyImmediate", Act::DestroyImmediate, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic body that stands still is put to sleep, which must not be noticeable from outside.
// Each part below first makes sure that the block is asleep and then reaches it in another way: a
// new trigger, a teleport, a move.
TEST_F(Physics2DTest, StillKinematicBodyDozesYetMeetsBallsTriggersAndMovesAsAnAwakeOne) {
    GameObject* block = Box("block", {0, 0}, {1, 1});
    auto* rb = block->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    FixedSteps(2);
    EXPECT_FALSE(rb->IsAwake()) << "standing clear of everything it dozes";

    GameObject* ball = Ball("ball", {-4, 0}, {10, 0});
    // The ball has 4 - 0.5 - 0.25 = 3.25 units to go at 10 per second, which takes about 17 of
    // these 20 steps.
    FixedSteps(20);
    EXPECT_EQ(LogOf(block).Count("CollisionEnter"), 1);
    EXPECT_EQ(LogOf(ball).Count("CollisionEnter"), 1);
    EXPECT_LT(ball->transform().position().x, -0.7f) << "the ball did not pass through";
    EXPECT_EQ(block->transform().position(), Vector3::zero()) << "nor did it move the block";

    // Takes the ball out of reach and stops it, so that nothing touches the block and it can fall
    // asleep again.
    ball->transform().SetPosition({0, 5, 0});
    Body(ball).SetVelocity({});
    FixedSteps(2);
    // An assertion, not an expectation: were the block awake, the checks that follow would pass
    // without showing anything about a sleeping body.
    ASSERT_FALSE(rb->IsAwake()) << "alone again, it dozes again";
    GameObject* zone = GameObject::Create("zone", block);
    zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
    ball->transform().SetPosition({0.2f, 0, 0});
    FixedSteps();
    // The zone has neither a body nor a log. Its collider joins the block's body, and the event is
    // heard by the block's log.
    EXPECT_EQ(LogOf(block).Count("TriggerEnter"), 1) << "a trigger added to a dozing body meets a ball";

    ball->transform().SetPosition({2, 0, 0});
    FixedSteps(2);
    ASSERT_FALSE(rb->IsAwake());
    // A sleeping body's pose could be skipped when poses are copied to the transforms, so a
    // teleport has to mark it for one more write.
    rb->SetPosition({0, 0.5f});
    FixedSteps();
    EXPECT_EQ(block->transform().position(), (Vector3{0, 0.5f, 0})) << "a teleport is written back";
    rb->SetPosition({0, 0});
    FixedSteps(2);
    ASSERT_FALSE(rb->IsAwake());
    // Fifteen steps of 0.1 carry the block to 1.5. Its right face would then be at 2, past the
    // left edge of a ball around x = 2, so it must push the ball to get there.
    for (int i = 1; i <= 15; ++i) {
        rb->MovePosition({0.1f * static_cast<float>(i), 0});
        FixedSteps();
    }
    EXPECT_GT(Body(ball).velocity().x, 1.0f) << "a move wakes it and it pushes";
}

TEST_F(Physics2DTest, KinematicMoveRotationSweepsAndPushesABall) {
    // A flipper: a bar pivoting about its left end, swung up through a resting ball.
    GameObject* pivot = Place("flipper", {0, 0});
    auto* rb = pivot->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* bar = pivot->AddComponent<BoxCollider2D>();
    bar->SetSize({3, 0.2f});
    // Half the bar's length is added to its centre, so the bar spans x from 0 to 3 and the body's
    // origin is its left end. MoveRotation turns about that origin.
    bar->SetOffset({1.5f, 0});
    pivot->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {2, 0.5f});
    for (int i = 1; i <= 10; ++i) {
        // The angle is the absolute target of the step, not an amount to add: 6 degrees more each
        // time, 60 after ten steps, which is a swing of 300 degrees per second.
        rb->MoveRotation(6.0f * static_cast<float>(i));
        FixedSteps();
    }
    EXPECT_NEAR(rb->rotation(), 60.0f, 1e-3f);
    EXPECT_NEAR(pivot->transform().eulerAngles().z, 60.0f, 1e-3f);
    // As with a moved position, the motion of the swing belongs to its step alone and leaves no
    // spin on the body.
    EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-6f);
    EXPECT_EQ(LogOf(ball).Count("CollisionEnter"), 1);
    EXPECT_GT(Body(ball).velocity().y, 1.0f) << "the swing threw the ball upwards";
}

struct DetectionCase {
    const char* name;
    CollisionDetectionMode2D mode;
    bool stopped;
};

class FastBall : public Testing::PhysicsTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(FastBall, PassesAThinDynamicBodyOnlyWithDiscreteDetection) {
    // The plate gets a body of its own because Box2D sweeps moving bodies against static ones in
    // any mode. Only between two dynamic bodies does the detection mode decide whether a fast ball
    // is stopped.
    GameObject* plate = Box("plate", {3, 0}, {0.05f, 3});
    auto* rb = plate->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // So heavy that the hit hardly moves it, which keeps x = 3 a valid line between stopped and
    // passed.
    rb->SetMass(1000.0f);
    GameObject* ball = Ball("ball", {0, 0}, {150, 0}, 0.05f);
    Body(ball).SetCollisionDetectionMode(GetParam().mode);
    FixedSteps(10);
    EXPECT_EQ(ball->transform().position().x < 3.0f, GetParam().stopped) << "3 units per step against 0.05";
    // A ball that passes must also report nothing: the plate was not just too weak, it was never
    // met.
    EXPECT_EQ(LogOf(plate).Count("CollisionEnter"), GetParam().stopped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, FastBall,
    ::testing::Values(DetectionCase{"Discrete", CollisionDetectionMode2D::Discrete, false},
                      DetectionCase{"Continuous", CollisionDetectionMode2D::Continuous, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, MovingATransformTeleportsTheBodyBeforeTheNextStep) {
    GameObject* ball = Ball("ball", {0, 0}, {1, 0});
    FixedSteps();
    ball->transform().SetPosition({4, 2, 7});
    FixedSteps();
    // The teleport changes the pose and not the velocity, so one step at 1 unit per second adds DT
    // to the new x. The old place plays no part any more.
    EXPECT_EQ(Body(ball).position(), (Vector2{4.0f + DT, 2.0f}));
    EXPECT_FLOAT_EQ(ball->transform().position().z, 7.0f) << "depth is left alone";

    GameObject* wall = Box("wall", {0, 0}, {1, 1});
    wall->transform().SetPosition({10, 0, 0});
    // No step lies between the move and the query, so the query itself must take in the moved
    // transform first.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), wall->GetComponent<Collider2D>())
        << "static colliders follow as well";
}

/// A static wall two levels down a hierarchy, moved through its ancestors in ways that reach it with its
/// world pose fresh, stale, or read by others in between.
struct NestedMove {
    const char* name;
    // Receives all three levels, so a case can move or read whichever it needs.
    std::function<void(GameObject* grand, GameObject* parent, GameObject* wall)> move;
    Vector2 expected;
};
class NestedStaticCollider : public Physics2DTest, public ::testing::WithParamInterface<NestedMove> {};

// Place takes world positions, so each level lies one unit to the right of its parent and the wall
// starts at (2, 0). The assertion before the move makes sure that the collider is found there, or
// the later emptiness of that spot would prove nothing.
TEST_P(NestedStaticCollider, FollowsEveryMoveOfItsAncestors) {
    GameObject* grand = Place("grand", {0, 0});
    GameObject* parent = Place("parent", {1, 0}, grand);
    GameObject* wall = Place("wall", {2, 0}, parent);
    wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    FixedSteps();
    ASSERT_EQ(Physics2D::OverlapPoint({2, 0}), wall->GetComponent<Collider2D>());
    GetParam().move(grand, parent, wall);
    FixedSteps();
    EXPECT_EQ(Physics2D::OverlapPoint(GetParam().expected), wall->GetComponent<Collider2D>());
    // The shape must have moved, not been added a second time at the new place.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

// The wall is at (1, 0) as seen from its parent. Parent at (1, 3) puts it at (2, 3). Parent at
// local (1, 1) below a grandparent at (0, 2) gives the same point by way of two changes. Turning
// the parent by 90 degrees carries (1, 0) over to (0, 1), so the wall ends at (1, 0) + (0, 1) =
// (1, 1).
INSTANTIATE_TEST_SUITE_P(Physics2D, NestedStaticCollider,
                         ::testing::Values(NestedMove{"Parent",
                                                      [](GameObject*, GameObject* p, GameObject*) {
                                                          p->transform().SetPosition({1, 3, 0});
                                                      },
                                                      {2, 3}},
                                           NestedMove{"GrandparentWhileTheParentIsStale",
                                                      [](GameObject* g, GameObject* p, GameObject*) {
                                                          p->transform().SetLocalPosition({1, 1, 0});
                                                          g->transform().SetPosition({0, 2, 0});
                                                      },
                                                      {2, 3}},
                                           NestedMove{"ReadInBetweenByOthers",
                                                      [](GameObject* g, GameObject*, GameObject* w) {
                                                          // Reading the wall's position after this move brings
                                                          // its world pose up to date ahead of physics. The
                                                          // collider must still learn of both moves, although
                                                          // the transform no longer looks stale when the step
                                                          // comes.
                                                          g->transform().SetPosition({0, 1, 0});
                                                          (void)w->transform().position();
                                                          g->transform().SetPosition({0, 4, 0});
                                                          (void)w->transform().position();
                                                      },
                                                      {2, 4}},
                                           NestedMove{"TurnedParent",
                                                      [](GameObject*, GameObject* p, GameObject*) {
                                                          p->transform().SetEulerAngles({0, 0, 90});
                                                      },
                                                      {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, ScalingABodyObjectRebuildsItsShapesAlsoWhileNotSimulated) {
    GameObject* ball = Ball("ball", {0, 0}, {}, 0.5f);
    Body(ball).SetSimulated(false);
    // A radius of 0.5 times 0.6 is 0.3, so the bounds are 0.6 wide. They are checked while the
    // body is out of the simulation, where the change of scale must not be missed.
    ball->transform().SetLocalScale({0.6f, 0.6f, 1});
    FixedSteps();
    EXPECT_NEAR(ball->GetComponent<Collider2D>()->bounds().size().x, 0.6f, 1e-4f);
    Body(ball).SetSimulated(true);
    GameObject* probe = Ball("probe", {0.7f, 0});
    FixedSteps();
    EXPECT_EQ(LogOf(probe).Count("CollisionEnter"), 0) << "0.3 + 0.25 is short of 0.7";
    // Back at full size the radii add up to 0.5 + 0.25 = 0.75, more than the distance of 0.7, so
    // the same two objects now touch without either having been moved.
    ball->transform().SetLocalScale({1, 1, 1});
    FixedSteps();
    EXPECT_EQ(LogOf(probe).Count("CollisionEnter"), 1);
}

TEST_F(Physics2DTest, TimeScaleZeroStopsTheSimulationAndItsCallbacks) {
    GameObject* sensor = Box("sensor", {1, 0}, {1, 1}, true);
    GameObject* ball = Ball("ball", {0, 0}, {5, 0});
    // The ball keeps its velocity of 5 while time stands still. It needs only 0.5 - 0.25 = 0.25
    // units to reach the sensor, so a few steps that slipped through would show up in the log.
    Time::SetTimeScale(0.0f);
    FixedSteps(30);
    EXPECT_EQ(Vector2(ball->transform().position()), Vector2::zero());
    EXPECT_TRUE(LogOf(sensor).lines.empty());
    Time::SetTimeScale(1.0f);
    // Those 0.25 units take 0.05 s at normal speed, which ten steps cover easily.
    FixedSteps(10);
    EXPECT_EQ(LogOf(sensor).Count("TriggerEnter"), 1);
}

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    float expectedDeltaV;
};

class AddForce : public Testing::PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// With 10 on a mass of 2, a force adds 10 / 2 * 0.02 = 0.1 during the step, while an impulse adds
// 10 / 2 = 5 whatever the step's length. The second step tells whether the force was cleared after
// use; left standing, it would give 0.2.
TEST_P(AddForce, ChangesVelocityByForceOverMassInTheStepOrByImpulseOverMass) {
    GameObject* ball = Ball("ball", {0, 0});
    Body(ball).SetMass(2.0f);
    Body(ball).AddForce({10, 0}, GetParam().mode);
    FixedSteps();
    EXPECT_NEAR(Body(ball).velocity().x, GetParam().expectedDeltaV, 1e-5f);
    FixedSteps();
    EXPECT_NEAR(Body(ball).velocity().x, GetParam().expectedDeltaV, 1e-5f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Physics2D, AddForce,
                         ::testing::Values(ForceCase{"Force", ForceMode2D::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode2D::Impulse, 10.0f / 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, LayerMatrixKeepsIgnoredLayersApart) {
    GameObject* wall = Box("wall", {1, 0}, {0.5f, 4});
    wall->layer = 4;
    GameObject* ghost = Ball("ghost", {0, 1}, {5, 0});
    ghost->layer = 3;
    GameObject* solid = Ball("solid", {0, -1}, {5, 0});
    // Set after the objects and their layers exist, and read back with the layers swapped, as the
    // setting holds for both orders.
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
    FixedSteps(20);
    // Twenty steps at 5 units per second are 2 units, which takes the ghost past the wall's far
    // side at 1.25. The solid ball on the default layer is held in front of the near side at 0.75.
    EXPECT_GT(ghost->transform().position().x, 1.5f);
    EXPECT_LT(solid->transform().position().x, 1.0f);
    EXPECT_EQ(LogOf(wall).Count("CollisionEnter"), 1);
    for (const auto& line : LogOf(wall).lines)
        EXPECT_EQ(line.find("ghost"), std::string::npos) << line;
}

// Scale, turn and offset are added one after another, and the queries then run against the box
// with all three in force: centre (3, 2), x from 2 to 4 and y from 0 to 4.
TEST_F(Physics2DTest, BoundsQueriesAndRaycastsFollowScaleRotationAndOffset) {
    GameObject* box = Box("box", {3, 1}, {2, 1});
    box->transform().SetLocalScale({2, 2, 1});
    FixedSteps();
    auto* c = box->GetComponent<BoxCollider2D>();
    Bounds b = c->bounds();
    EXPECT_EQ(Vector2(b.center), (Vector2{3, 1}));
    EXPECT_EQ(Vector2(b.size()), (Vector2{4, 2}));

    box->transform().SetEulerAngles({0, 0, 90});
    c->SetOffset({0.5f, 0});
    FixedSteps();
    b = c->bounds();
    // The offset of 0.5 is doubled by the scale and turned from x to y, so it lifts the centre by
    // 1. A quarter turn also swaps the 4 x 2 size to 2 x 4.
    EXPECT_EQ(Vector2(b.center), (Vector2{3, 2})) << "the offset turns with the object";
    EXPECT_EQ(Vector2(b.size()), (Vector2{2, 4}));

    // The ray runs to the right along y = 2 and meets the left face at x = 2, so the distance is 2
    // and the normal points back at the start.
    RaycastHit2D hit = Physics2D::Raycast({0, 2}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, c);
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_EQ(hit.normal, (Vector2{-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0}, 10.0f, ~(1 << 0))) << "the box's layer is masked out";
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {-1, 0}, 10.0f));
    EXPECT_TRUE(c->OverlapPoint({3.9f, 3.9f}));
    EXPECT_FALSE(c->OverlapPoint({4.1f, 2}));
    // The box ends at x = 4. A circle around 4.5 with radius 0.6 reaches back to 3.9 and touches
    // it; with 0.4 it ends at 4.1 and misses.
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 2}, 0.6f), c);
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 2}, 0.4f), nullptr);

    // A non-convex outline collides as its hull.
    GameObject* arrow = Place("arrow", {-5, 0});
    auto* poly = arrow->AddComponent<PolygonCollider2D>();
    // The last point cuts a notch into the left side. The hull leaves it out and is the triangle
    // of the other three. The test point (-4.8, 1) is (0.2, 1) from the arrow's origin, inside
    // that notch. The other one, at (1.5, 1.8), lies above the hull's upper edge, which is at y =
    // 1.25 there.
    poly->SetPoints({{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}});
    EXPECT_EQ(Vector2(poly->bounds().size()), (Vector2{2, 2}));
    EXPECT_TRUE(poly->OverlapPoint({-4.8f, 1})) << "inside the hull, outside the outline";
    EXPECT_FALSE(poly->OverlapPoint({-3.5f, 1.8f}));
}

// The half width is kept between changes of the body's x or turn and of the shapes: after each kind of
// change it must still be the bounds' own number, to the bit.
TEST_F(Physics2DTest, HalfWidthIsTheBoundsHalfWidthThroughMovesTurnsAndNewShapes) {
    GameObject* paddle = Place("paddle", {7.3f, 0.1f});
    auto* rb = paddle->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = paddle->AddComponent<BoxCollider2D>();
    box->SetSize({0.3f, 2.1f});
    FixedSteps();
    // EXPECT_EQ on floats compares exactly, as is meant here: a half width computed by another
    // formula could differ in the last bit and fail.
    auto same = [box](const char* after) { EXPECT_EQ(box->halfWidth(), box->bounds().extents.x) << after; };
    same("joining");
    const float before = box->halfWidth();
    // Only y changes, so the kept number may stay, and it must be equal to the one from before.
    rb->MovePosition({7.3f, 1.7f});
    FixedSteps();
    same("a move up");
    EXPECT_EQ(box->halfWidth(), before);
    // Around 1000 neighbouring floats are about 0.00006 apart, far coarser than near 7. The same
    // width taken from the box's edges therefore comes out slightly different, and a number kept
    // from before the move would be wrong.
    rb->MovePosition({1003.7f, 1.7f});
    FixedSteps();
    same("a move sideways"); // far out, where the sum rounds otherwise
    EXPECT_NE(box->halfWidth(), before);
    // A turned box takes up another width although its size is the same, so a turn must also renew
    // the kept number.
    rb->MoveRotation(30.0f);
    FixedSteps();
    same("a turn");
    box->SetSize({0.6f, 2.1f});
    FixedSteps();
    same("a new size");
    // Leaving and rejoining the world is a change of its own: the number falls to 0 outside and
    // must be worked out again on return, not stay 0.
    box->SetEnabled(false);
    EXPECT_EQ(box->halfWidth(), 0.0f) << "out of the world";
    box->SetEnabled(true);
    same("back in the world");
    // Without the body the collider goes on as a static one. Its shape is made anew, and the
    // number kept for the old shape must not survive.
    Object::Destroy(rb);
    FixedSteps();
    same("a static shape");
}

// The two balls come from opposite sides and hit different segments of the chain, so neither can
// stop the other. Each has 1.75 units to go at 5 per second, which is about 18 of the 30 steps.
TEST_F(Physics2DTest, EdgeChainIsSolidFromBothSides) {
    GameObject* rail = Place("rail", {0, 0});
    auto* edge = rail->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-3, 0}, {0, 0}, {3, 0}});
    GameObject* above = Ball("above", {-1, 2}, {0, -5});
    GameObject* below = Ball("below", {1, -2}, {0, 5});
    FixedSteps(30);
    EXPECT_GT(above->transform().position().y, 0.2f);
    // The lower ball stops with its centre one radius below the line.
    EXPECT_NEAR(below->transform().position().y, -0.25f, 0.02f);
    EXPECT_LT(below->transform().position().y, 0.0f);
    EXPECT_EQ(LogOf(above).Count("CollisionEnter"), 1);
    EXPECT_EQ(LogOf(below).Count("CollisionEnter"), 1);
}

struct BadShape {
    const char* name;
    // Adds the collider to the given object and gives it a shape the physics world cannot take.
    std::function<void(GameObject*)> make;
};

class InvalidShape : public Testing::PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(InvalidShape, IsLeftOutOfTheWorldWithAnErrorAndNothingElseBreaks) {
    // Must exist before the shape is made, so that the error is caught whenever it is logged, at
    // the change or in a later step.
    LogCapture capture;
    GameObject* g = Place("bad", {0, 0});
    GetParam().make(g);
    GameObject* ball = Ball("ball", {-1, 0}, {5, 0});
    FixedSteps(20);
    // Exactly one error after 20 steps: a refused shape is not tried and reported again in every
    // step.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Collider2D left out of the physics world"), 1);
    EXPECT_FALSE(g->GetComponent<Collider2D>()->inWorld());
    // Unhindered the ball goes from -1 to 1 in 20 steps of 0.1, straight through the place of the
    // bad shape.
    EXPECT_GT(ball->transform().position().x, 0.5f) << "the ball passes where the shape would be";
}

// Each case fails for its own reason: no radius, no height, no area, too many corners, an edge
// without length, and a valid circle that its object's scale shrinks to nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, InvalidShape,
    ::testing::Values(BadShape{"ZeroRadius",
                               [](GameObject* g) { g->AddComponent<CircleCollider2D>()->SetRadius(0); }},
                      BadShape{"FlatBox",
                               [](GameObject* g) {
                                   g->AddComponent<BoxCollider2D>()->SetSize({1, 0});
                               }},
                      BadShape{"CollinearPolygon",
                               [](GameObject* g) {
                                   g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {2, 2}});
                               }},
                      BadShape{"NinePointPolygon",
                               [](GameObject* g) {
                                   std::vector<Vector2> pts;
                                   // Box2D polygons hold at most eight corners. Steps of 0.7
                                   // radians end at 5.6, short of a full turn, so all nine points
                                   // lie in order on the circle and the hull cannot drop one to
                                   // get down to eight.
                                   for (int i = 0; i < 9; ++i)
                                       pts.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
                                   g->AddComponent<PolygonCollider2D>()->SetPoints(pts);
                               }},
                      BadShape{"RepeatedEdgePoint",
                               [](GameObject* g) {
                                   g->AddComponent<EdgeCollider2D>()->SetPoints({{0, -1}, {0, -1}, {0, 1}});
                               }},
                      BadShape{"ZeroScale",
                               [](GameObject* g) {
                                   // The circle itself is left at its default size, so the zero
                                   // comes from the transform alone.
                                   g->transform().SetLocalScale({0, 0, 1});
                                   g->AddComponent<CircleCollider2D>();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });
