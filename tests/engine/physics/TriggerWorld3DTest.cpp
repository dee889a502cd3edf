// 3D trigger boxes: enter and exit once per fixed step, layers, deactivation and bounds.
#include "engine/physics/TriggerWorld3D.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineFixture.h"
#include <cmath>

using namespace Engine;

namespace {

// Each test places box colliders that carry a log component, advances the runtime, and compares
// the ordered lines which both sides of a pair recorded. The logs gather across frames, so an
// exact match also proves that no report was repeated while two boxes stayed together. The last
// test needs no frame: it moves, scales and turns an object and reads the collider's bounds
// straight away.
class ZoneLog : public Component {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter(Collider* other) override { lines.push_back("Enter:" + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { lines.push_back("Exit:" + other->gameObject()->name()); }
};

class TriggerBoxes : public Testing::EngineTest {
protected:
    // No rigid body is attached, so the reports in these tests come from moving and overlapping
    // colliders alone.
    static GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* c = g->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        g->AddComponent<ZoneLog>();
        return g;
    }
    static std::vector<std::string>& Lines(GameObject* g) { return g->GetComponent<ZoneLog>()->lines; }
};

} // namespace

TEST_F(TriggerBoxes, ColliderPassingThroughAZoneEntersOnceAndExitsOnce) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* listener = Box("listener", {-5, 0, 0}, {1, 1, 1}, false);
    std::vector<float> changedAt; // listener x at each report
    // The half sizes 2 and 0.5 add up to 2.5. Moving 0.1 a frame from -5, the listener touches at
    // i = 25 (x = -2.5) and is first clear at i = 76 (x = 2.6). The tolerance of 0.11 allows one
    // frame of difference plus rounding.
    for (int i = 0; i <= 100; ++i) {
        listener->transform().SetPosition({-5.0f + 0.1f * static_cast<float>(i), 0, 0});
        const size_t before = Lines(zone).size();
        Step();
        if (Lines(zone).size() != before) changedAt.push_back(listener->transform().position().x);
    }
    EXPECT_EQ(Lines(zone), (std::vector<std::string>{"Enter:listener", "Exit:listener"}));
    EXPECT_EQ(Lines(listener), (std::vector<std::string>{"Enter:zone", "Exit:zone"}));
    ASSERT_EQ(changedAt.size(), 2u);
    EXPECT_NEAR(changedAt[0], -2.5f, 0.11f) << "boxes touch when the centres are 2.5 apart";
    EXPECT_NEAR(changedAt[1], 2.6f, 0.11f);
}

TEST_F(TriggerBoxes, ReportsOnlyOnFixedStepsAndNotWhileTimeStands) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    Box("listener", {0, 0, 0}, {1, 1, 1}, false);
    runtime.Step(0.005f);
    EXPECT_TRUE(Lines(zone).empty()) << "no fixed step yet";
    // Together the two frames make 0.025 s, enough for one fixed step of 0.02 s but not two.
    runtime.Step(0.02f);
    EXPECT_EQ(Lines(zone).size(), 1u);
}

TEST_F(TriggerBoxes, TwoSolidCollidersAndIgnoredLayersNeverMeet) {
    GameObject* a = Box("a", {0, 0, 0}, {2, 2, 2}, false);
    Box("b", {0, 0, 0}, {2, 2, 2}, false);
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->layer = 7;
    // Set as (7, 0) and read back below as (0, 7): the order of the layers must not matter.
    runtime.GetSystem<TriggerWorld3D>().IgnoreLayerCollision(7, 0);
    Step(3);
    EXPECT_TRUE(Lines(a).empty());
    EXPECT_TRUE(Lines(zone).empty());
    EXPECT_TRUE(runtime.GetSystem<TriggerWorld3D>().GetIgnoreLayerCollision(0, 7));
}

TEST_F(TriggerBoxes, DeactivatingInsideAZoneExitsAtOnceAndReactivatingEntersAgain) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* listener = Box("listener", {0, 0, 0}, {1, 1, 1}, false);
    Step(3);
    // No frame runs before the checks, so the zone's exit has to be delivered inside this call.
    listener->SetActive(false);
    EXPECT_EQ(Lines(zone), (std::vector<std::string>{"Enter:listener", "Exit:listener"}));
    EXPECT_EQ(Lines(listener), (std::vector<std::string>{"Enter:zone"}))
        << "an inactive object hears nothing";
    listener->SetActive(true);
    Step(3);
    // Three frames of overlap add just one line to the two already there.
    EXPECT_EQ(Lines(zone).size(), 3u);
    EXPECT_EQ(Lines(zone).back(), "Enter:listener");
}

TEST_F(TriggerBoxes, BoundsFollowRotationScaleAndCentre) {
    GameObject* g = GameObject::Create("box");
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize({2, 2, 2});
    c->SetCenter({1, 0, 0});
    g->transform().SetPosition({10, 0, 0});
    g->transform().SetLocalScale({2, 1, 1});
    // The local centre is scaled before the position is added: 10 + 2 * 1 = 12. The width becomes
    // 2 * 2 = 4.
    EXPECT_EQ(c->bounds().center, (Vector3{12, 0, 0}));
    EXPECT_EQ(c->bounds().size(), (Vector3{4, 2, 2}));
    g->transform().SetLocalScale({1, 1, 1});
    g->transform().SetEulerAngles({0, 0, 45});
    // A 2 by 2 square turned by 45 degrees spans its diagonal, about 2.83, in x and y. Turning
    // about z leaves the depth at 2.
    const float d = 2.0f * std::sqrt(2.0f);
    Bounds b = c->bounds();
    EXPECT_NEAR(b.size().x, d, 1e-4f);
    EXPECT_NEAR(b.size().y, d, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}
