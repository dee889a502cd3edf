// The loop breaker's fresh course: the flattest course it finds on which nothing, solid or trigger,
// stands between the puck and a paddle or an end zone; the other side when its own side is shut; and
// the first course tried when both are.
#include "game/LoopEscapeCourse.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"
#include "game/EndZone.h"
#include "game/Paddle.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <vector>

using namespace Engine;
using namespace Plonkett::Game;

namespace {

struct Piece {
    Vector2 at, size;
    bool trigger;
};

class LoopEscapeCourseTest : public Testing::EngineTest {
protected:
    std::vector<GameObject*> mObjects;
    void Field(const std::vector<Piece>& pieces) {
        for (GameObject* g : mObjects)
            GameObject::DestroyImmediate(g);
        mObjects.clear();
        BuildScope scope;
        Box("wall", {0, 4.85f}, {20, 0.5f}, false);
        Box("wall", {0, -4.85f}, {20, 0.5f}, false);
        for (float side : {-1.0f, 1.0f}) {
            Box("paddle", {side * 8.0f, 0}, {0.3f, 2.0f}, false)->AddComponent<Paddle>();
            Box("zone", {side * 9.5f, 0}, {1.0f, 10.0f}, true)->AddComponent<EndZone>();
        }
        for (const Piece& p : pieces)
            Box("piece", p.at, p.size, p.trigger);
    }
    GameObject* Box(const char* name, Vector2 at, Vector2 size, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        mObjects.push_back(g);
        return g;
    }
    /// What a ray along the course meets first (triggers included).
    static const char* FirstHit(Vector2 from, Vector2 course) {
        const RaycastHit2D hit = Physics2D::Raycast(from + course * 0.3f, course, 40.0f);
        return hit ? hit.collider->gameObject()->name().c_str() : "nothing";
    }
};

} // namespace

TEST_F(LoopEscapeCourseTest, FindsAClearWayToAPaddle) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        float heading;
        float side; // the side the course should take
        bool flat;  // the first course (level) is taken
    };
    const std::vector<Case> cases = {
        {"an open field: the first course", {}, 1.0f, 1.0f, true},
        {"a block ahead: around it", {{{3.0f, 0.0f}, {0.6f, 1.2f}, false}}, 1.0f, 1.0f, false},
        {"a portal's trigger ahead: around it too", {{{3.0f, 0.0f}, {1.2f, 1.2f}, true}}, 1.0f, 1.0f, false},
        {"its own side shut: the other side", {{{3.0f, 0.0f}, {0.5f, 9.2f}, false}}, 1.0f, -1.0f, true},
        {"both sides shut: the first course",
         {{{3.0f, 0.0f}, {0.5f, 9.2f}, false}, {{-3.0f, 0.0f}, {0.5f, 9.2f}, false}},
         1.0f,
         1.0f,
         true},
    };
    for (const Case& c : cases) {
        Field(c.pieces);
        runtime.Step(0.0f);
        LoopEscapeQuery query;
        query.position = {0.0f, 0.0f};
        query.heading = c.heading;
        const Vector2 course = ChooseLoopEscapeCourse(query);
        EXPECT_EQ(course.x > 0.0f, c.side > 0.0f) << c.name;
        EXPECT_EQ(std::fabs(course.y) < 1e-4f, c.flat) << c.name;
        EXPECT_LE(std::fabs(std::atan2(course.y, std::fabs(course.x))), 40.0f * 3.1416f / 180.0f + 1e-4f)
            << c.name;
        const std::string hit = FirstHit(query.position, course);
        if (c.pieces.size() < 2) {
            EXPECT_TRUE(hit == "paddle" || hit == "zone") << c.name << ": met " << hit;
        }
    }
}
