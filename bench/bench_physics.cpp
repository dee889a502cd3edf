// One fixed physics step of a typical field (a puck, two kinematic paddles, four walls, two end-zone
// sensors, thirty obstacle colliders of which one moves) through the engine, against raw Box2D stepping
// the same world. Prints the time ratio and counts heap allocations per step in steady state.
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <new>
#include <string>

namespace {
std::atomic<long> sAllocations{0};
}

// The counting operator new hands out malloc memory, so free is the matching release; GCC cannot see
// that pairing once the replacement operators are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    sAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Engine;
constexpr float DT = 0.02f;

/// The layout both worlds are built from.
struct Field {
    struct Box {
        float x, y, w, h;
        bool trigger;
    };
    std::vector<Box> walls{{0, 5.5f, 18, 1, false}, {0, -5.5f, 18, 1, false}, {-9.5f, 0, 1, 12, false},
                           {9.5f, 0, 1, 12, false}, {-8.5f, 0, 1, 10, true},  {8.5f, 0, 1, 10, true}};
    struct Obstacle {
        float x, y;
        bool circle;
    };
    std::vector<Obstacle> obstacles;
    Field() {
        for (int i = 0; i < 30; ++i)
            obstacles.push_back({-3.0f + static_cast<float>(i % 6) * 1.2f,
                                 -3.5f + static_cast<float>(i / 6) * 1.75f, i % 2 == 0});
    }
    static Vector2 PaddleTarget(int step, float side) {
        return {side * 7.0f, 3.0f * std::sin(static_cast<float>(step) * 0.05f + side)};
    }
    static Vector2 MoverTarget(int step) { return {0.0f, 4.0f * std::sin(static_cast<float>(step) * 0.03f)}; }
};

/// Counts callbacks, as the game's handlers would receive them.
class Hits : public Component {
public:
    long count = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++count; }
    void OnTriggerEnter2D(Collider2D*) override { ++count; }
};

struct EngineField {
    Runtime runtime{Runtime::Config{DT, 1u, true}};
    PhysicsWorld2D* world = nullptr;
    Rigidbody2D* paddles[2] = {};
    Rigidbody2D* mover = nullptr;
    int step = 0;

    EngineField() {
        const Field f;
        world = Physics2D::world();
        world->SetGravity({0, 0});
        for (auto& w : f.walls) {
            GameObject* g = GameObject::Create("wall");
            g->transform().SetPosition({w.x, w.y, 0});
            auto* c = g->AddComponent<BoxCollider2D>();
            c->SetSize({w.w, w.h});
            c->SetTrigger(w.trigger);
            c->SetBounciness(1);
            c->SetFriction(0);
            g->AddComponent<Hits>();
        }
        for (size_t i = 0; i < f.obstacles.size(); ++i) {
            auto& o = f.obstacles[i];
            GameObject* g = GameObject::Create("obstacle");
            g->transform().SetPosition({o.x, o.y, 0});
            Collider2D* c;
            if (o.circle) {
                auto* cc = g->AddComponent<CircleCollider2D>();
                cc->SetRadius(0.3f);
                c = cc;
            } else {
                auto* bc = g->AddComponent<BoxCollider2D>();
                bc->SetSize({0.5f, 0.5f});
                c = bc;
            }
            c->SetBounciness(1);
            c->SetFriction(0);
            g->AddComponent<Hits>();
            if (i == 0) {
                mover = g->AddComponent<Rigidbody2D>();
                mover->SetBodyType(RigidbodyType2D::Kinematic);
            }
        }
        for (int s = 0; s < 2; ++s) {
            GameObject* g = GameObject::Create("paddle");
            Vector2 p = Field::PaddleTarget(0, s ? 1.0f : -1.0f);
            g->transform().SetPosition({p.x, p.y, 0});
            auto* c = g->AddComponent<BoxCollider2D>();
            c->SetSize({0.3f, 2});
            c->SetBounciness(1);
            c->SetFriction(0);
            paddles[s] = g->AddComponent<Rigidbody2D>();
            paddles[s]->SetBodyType(RigidbodyType2D::Kinematic);
            g->AddComponent<Hits>();
        }
        GameObject* puck = GameObject::Create("puck");
        puck->transform().SetPosition({-5, 0.3f, 0});
        auto* c = puck->AddComponent<CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetBounciness(1);
        c->SetFriction(0);
        auto* rb = puck->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        rb->SetVelocity({8, 6});
        puck->AddComponent<Hits>();
    }

    void Step() {
        for (int s = 0; s < 2; ++s)
            paddles[s]->MovePosition(Field::PaddleTarget(step, s ? 1.0f : -1.0f));
        mover->MovePosition(Field::MoverTarget(step));
        world->FixedStep(DT);
        ++step;
    }
};

struct RawField : b2ContactListener {
    b2World world{b2Vec2(0, 0)};
    b2Body* paddles[2] = {};
    b2Body* mover = nullptr;
    b2Body* puck = nullptr;
    long contacts = 0;
    int step = 0;

    void BeginContact(b2Contact*) override { ++contacts; }

    b2Body* Make(b2BodyType type, float x, float y, const b2Shape& shape, bool sensor) {
        b2BodyDef bd;
        bd.type = type;
        bd.position.Set(x, y);
        b2Body* b = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.restitution = 1;
        fd.friction = 0;
        fd.density = 1;
        b->CreateFixture(&fd);
        return b;
    }

    RawField() {
        world.SetContactListener(this);
        world.SetAllowSleeping(false);
        const Field f;
        for (auto& w : f.walls) {
            b2PolygonShape s;
            s.SetAsBox(w.w / 2, w.h / 2);
            Make(b2_staticBody, w.x, w.y, s, w.trigger);
        }
        for (size_t i = 0; i < f.obstacles.size(); ++i) {
            auto& o = f.obstacles[i];
            b2CircleShape cs;
            cs.m_radius = 0.3f;
            b2PolygonShape ps;
            ps.SetAsBox(0.25f, 0.25f);
            b2Body* b = Make(i == 0 ? b2_kinematicBody : b2_staticBody, o.x, o.y,
                             o.circle ? static_cast<const b2Shape&>(cs) : ps, false);
            if (i == 0) mover = b;
        }
        for (int s = 0; s < 2; ++s) {
            b2PolygonShape ps;
            ps.SetAsBox(0.15f, 1);
            Vector2 p = Field::PaddleTarget(0, s ? 1.0f : -1.0f);
            paddles[s] = Make(b2_kinematicBody, p.x, p.y, ps, false);
        }
        b2CircleShape cs;
        cs.m_radius = 0.25f;
        puck = Make(b2_dynamicBody, -5, 0.3f, cs, false);
        puck->SetBullet(true);
        puck->SetLinearVelocity({8, 6});
    }

    static void MoveTo(b2Body* b, Vector2 target) {
        b2Vec2 p = b->GetPosition();
        b->SetLinearVelocity({(target.x - p.x) / DT, (target.y - p.y) / DT});
    }

    void Step() {
        for (int s = 0; s < 2; ++s)
            MoveTo(paddles[s], Field::PaddleTarget(step, s ? 1.0f : -1.0f));
        MoveTo(mover, Field::MoverTarget(step));
        world.Step(DT, 8, 3);
        for (b2Body* b : {paddles[0], paddles[1], mover})
            b->SetLinearVelocity({0, 0});
        ++step;
    }
};

template <typename F> void RunSteps(benchmark::State& state) {
    F field;
    for (int i = 0; i < 500; ++i)
        field.Step(); // warm up pools and queues
    const long before = sAllocations.load();
    long steps = 0;
    for (auto _ : state) {
        field.Step();
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(sAllocations.load() - before) / static_cast<double>(steps);
}

void BM_EngineFixedStep(benchmark::State& state) {
    RunSteps<EngineField>(state);
}
void BM_RawBox2DStep(benchmark::State& state) {
    RunSteps<RawField>(state);
}
BENCHMARK(BM_EngineFixedStep);
BENCHMARK(BM_RawBox2DStep);

/// Console output plus the engine-to-raw time ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregates arrive as "<name>_median"; with repetitions the medians are compared.
        for (const Run& r : runs)
            mTimes[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* suffix : {"_median", ""}) {
            auto e = mTimes.find(std::string("BM_EngineFixedStep") + suffix);
            auto r = mTimes.find(std::string("BM_RawBox2DStep") + suffix);
            if (e == mTimes.end() || r == mTimes.end() || r->second <= 0) continue;
            std::cout << "engine/raw time ratio" << (*suffix ? " (medians)" : "") << ": "
                      << e->second / r->second << "\n";
            return;
        }
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
