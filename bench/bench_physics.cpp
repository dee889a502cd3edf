// One fixed physics step of the game's field (four walls, two end-zone sensors, two kinematic paddles, six
// obstacles of which two move, a bullet puck kept at the game's constant speed with its rotation frozen,
// served again every few hundred steps) through the engine, against raw Box2D stepping the same world
// the same way. Before timing, both worlds run side by side and must count the same contact starts;
// then it prints the time ratio and counts heap allocations per step in steady state. The interleaved
// benchmark steps both worlds in alternating chunks in one run, also with 80 extra static colliders,
// so that a change in the machine's load falls on both alike.
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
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
/// The game's constant puck speed.
constexpr float SPEED = 10.0f;
/// Steps between serves: the puck is put back at a start point with the next launch angle.
constexpr int SERVE_EVERY = 300;

/// The layout both worlds are built from: the game's field.
struct Field {
    struct Box {
        float x, y, w, h;
        bool trigger;
    };
    // Four walls and the two end-zone sensors behind the paddles.
    std::vector<Box> walls{{0, 5.2f, 20, 1.2f, false}, {0, -5.2f, 20, 1.2f, false}, {-10.5f, 0, 1, 12, false},
                           {10.5f, 0, 1, 12, false},   {-9.4f, 0, 1, 9.2f, true},   {9.4f, 0, 1, 9.2f, true}};
    struct Obstacle {
        float x, y;
        bool circle;
        bool moves;
    };
    /// Small static posts in a grid above the top wall: in both worlds' broad phase, out of the puck's
    /// reach, so the two keep counting the same contacts (among posts in play the puck's path is chaotic).
    static Vector2 ExtraPost(int i) {
        return {-7.0f + 1.4f * static_cast<float>(i % 11), 6.5f + 1.0f * static_cast<float>(i / 11)};
    }
    static constexpr float POST_RADIUS = 0.08f;
    std::vector<Obstacle> obstacles{{-2.5f, 2.0f, true, false}, {2.5f, -2.0f, true, false},
                                    {0.0f, 0.0f, true, true},   {-1.0f, -2.5f, false, false},
                                    {1.0f, 2.5f, false, false}, {0.0f, 3.0f, false, true}};
    static Vector2 PaddleTarget(int step, float side) {
        return {side * 8.0f, 3.0f * std::sin(static_cast<float>(step) * 0.05f + side)};
    }
    static Vector2 MoverTarget(int step, int mover) {
        const float phase = static_cast<float>(step) * 0.03f + static_cast<float>(mover) * 1.7f;
        return {1.5f * std::cos(phase), 1.5f * std::sin(phase) + (mover ? 1.0f : -1.0f)};
    }
    /// Where and how the puck is served at a step that is a multiple of SERVE_EVERY.
    static void Serve(int step, Vector2& position, Vector2& velocity) {
        const int serve = step / SERVE_EVERY;
        const float degrees = -60.0f + static_cast<float>((serve * 37) % 120) + (serve % 2 ? 180.0f : 0.0f);
        const float radians = degrees * 0.0174532925f;
        position = {serve % 2 ? 2.5f : -2.5f, 0.0f};
        velocity = {SPEED * std::cos(radians), SPEED * std::sin(radians)};
    }
    /// The puck's rule each step: the same direction at the constant speed.
    static Vector2 Rescaled(Vector2 v) {
        const float m = std::sqrt(v.x * v.x + v.y * v.y);
        return m > 1e-5f ? Vector2{v.x / m * SPEED, v.y / m * SPEED} : Vector2{SPEED, 0};
    }
};

/// Counts the puck's contact starts, as the game's handlers would receive them.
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
    std::vector<Rigidbody2D*> movers;
    Rigidbody2D* puck = nullptr;
    Hits* hits = nullptr;
    int step = 0;

    long contacts() const { return hits->count; }

    explicit EngineField(int extra = 0) {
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
        }
        for (const Field::Obstacle& o : f.obstacles) {
            GameObject* g = GameObject::Create("obstacle");
            g->transform().SetPosition({o.x, o.y, 0});
            Collider2D* c;
            if (o.circle) {
                auto* cc = g->AddComponent<CircleCollider2D>();
                cc->SetRadius(0.4f);
                c = cc;
            } else {
                auto* bc = g->AddComponent<BoxCollider2D>();
                bc->SetSize({1.2f, 0.4f});
                c = bc;
            }
            c->SetBounciness(1);
            c->SetFriction(0);
            if (o.moves) {
                movers.push_back(g->AddComponent<Rigidbody2D>());
                movers.back()->SetBodyType(RigidbodyType2D::Kinematic);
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
        }
        GameObject* g = GameObject::Create("puck");
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetBounciness(1);
        c->SetFriction(0);
        puck = g->AddComponent<Rigidbody2D>();
        puck->SetGravityScale(0);
        puck->SetFreezeRotation(true);
        puck->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        hits = g->AddComponent<Hits>();
        for (int i = 0; i < extra; ++i) {
            GameObject* post = GameObject::Create("post");
            const Vector2 at = Field::ExtraPost(i);
            post->transform().SetPosition({at.x, at.y, 0});
            auto* pc = post->AddComponent<CircleCollider2D>();
            pc->SetRadius(Field::POST_RADIUS);
            pc->SetBounciness(1);
            pc->SetFriction(0);
        }
    }

    // Kept out of line so that a profiler can count one step of either world.
    [[gnu::noinline]] void Step() {
        if (step % SERVE_EVERY == 0) {
            Vector2 p, v;
            Field::Serve(step, p, v);
            puck->transform().SetPosition({p.x, p.y, 0});
            puck->SetVelocity(v);
        }
        puck->SetVelocity(Field::Rescaled(puck->velocity()));
        for (int s = 0; s < 2; ++s)
            paddles[s]->MovePosition(Field::PaddleTarget(step, s ? 1.0f : -1.0f));
        for (size_t m = 0; m < movers.size(); ++m)
            movers[m]->MovePosition(Field::MoverTarget(step, static_cast<int>(m)));
        world->FixedStep(DT);
        ++step;
    }
};

struct RawField : b2ContactListener {
    b2World world{b2Vec2(0, 0)};
    b2Body* paddles[2] = {};
    std::vector<b2Body*> movers;
    b2Body* puck = nullptr;
    long contactCount = 0;
    int step = 0;

    long contacts() const { return contactCount; }
    void BeginContact(b2Contact*) override { ++contactCount; }

    b2Body* Make(b2BodyType type, float x, float y, const b2Shape& shape, bool sensor) {
        b2BodyDef bd;
        bd.type = type;
        bd.position.Set(x, y);
        bd.fixedRotation = type == b2_dynamicBody;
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

    explicit RawField(int extra = 0) {
        world.SetContactListener(this);
        world.SetAllowSleeping(false);
        const Field f;
        for (auto& w : f.walls) {
            b2PolygonShape s;
            s.SetAsBox(w.w / 2, w.h / 2);
            Make(b2_staticBody, w.x, w.y, s, w.trigger);
        }
        for (const Field::Obstacle& o : f.obstacles) {
            b2CircleShape cs;
            cs.m_radius = 0.4f;
            b2PolygonShape ps;
            ps.SetAsBox(0.6f, 0.2f);
            b2Body* b = Make(o.moves ? b2_kinematicBody : b2_staticBody, o.x, o.y,
                             o.circle ? static_cast<const b2Shape&>(cs) : ps, false);
            if (o.moves) movers.push_back(b);
        }
        for (int s = 0; s < 2; ++s) {
            b2PolygonShape ps;
            ps.SetAsBox(0.15f, 1);
            Vector2 p = Field::PaddleTarget(0, s ? 1.0f : -1.0f);
            paddles[s] = Make(b2_kinematicBody, p.x, p.y, ps, false);
        }
        b2CircleShape cs;
        cs.m_radius = 0.25f;
        puck = Make(b2_dynamicBody, 0, 0, cs, false);
        puck->SetBullet(true);
        for (int i = 0; i < extra; ++i) {
            b2CircleShape post;
            post.m_radius = Field::POST_RADIUS;
            const Vector2 at = Field::ExtraPost(i);
            Make(b2_staticBody, at.x, at.y, post, false);
        }
    }

    static void MoveTo(b2Body* b, Vector2 target) {
        b2Vec2 p = b->GetPosition();
        b->SetLinearVelocity({(target.x - p.x) / DT, (target.y - p.y) / DT});
    }

    // Kept out of line so that a profiler can count one step of either world.
    [[gnu::noinline]] void Step() {
        if (step % SERVE_EVERY == 0) {
            Vector2 p, v;
            Field::Serve(step, p, v);
            puck->SetTransform({p.x, p.y}, 0.0f);
            puck->SetLinearVelocity({v.x, v.y});
        }
        const b2Vec2 v = puck->GetLinearVelocity();
        const Vector2 r = Field::Rescaled({v.x, v.y});
        puck->SetLinearVelocity({r.x, r.y});
        for (int s = 0; s < 2; ++s)
            MoveTo(paddles[s], Field::PaddleTarget(step, s ? 1.0f : -1.0f));
        for (size_t m = 0; m < movers.size(); ++m)
            MoveTo(movers[m], Field::MoverTarget(step, static_cast<int>(m)));
        world.Step(DT, 8, 3);
        for (b2Body* b : {paddles[0], paddles[1]})
            b->SetLinearVelocity({0, 0});
        for (b2Body* b : movers)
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
    state.counters["contacts_per_1000_steps"] =
        1000.0 * static_cast<double>(field.contacts()) / static_cast<double>(field.step);
}

/// Both worlds over the same steps must see the same contacts, or the timing compares different work.
void CheckLikeForLike(int extra) {
    EngineField engine(extra);
    RawField raw(extra);
    for (int i = 0; i < 20 * SERVE_EVERY; ++i) {
        engine.Step();
        raw.Step();
    }
    const double a = static_cast<double>(engine.contacts()), b = static_cast<double>(raw.contacts());
    std::cout << "contact starts over " << 20 * SERVE_EVERY << " steps with " << extra
              << " extra colliders: engine " << a << ", raw " << b << "\n";
    if (b <= 0 || std::fabs(a - b) > 0.02 * b) {
        std::cerr << "bench_physics: the two worlds diverged; the comparison would not be like for like\n";
        std::exit(1);
    }
}

void BM_EngineFixedStep(benchmark::State& state) {
    RunSteps<EngineField>(state);
}
void BM_RawBox2DStep(benchmark::State& state) {
    RunSteps<RawField>(state);
}
BENCHMARK(BM_EngineFixedStep);
BENCHMARK(BM_RawBox2DStep);

/// Both worlds in one run, a chunk of steps of each in turn, each chunk timed on its own: nanoseconds
/// per step of each and their ratio as counters, allocations per engine step.
void BM_Interleaved(benchmark::State& state) {
    constexpr int CHUNK = 200;
    const int extra = static_cast<int>(state.range(0));
    EngineField engine(extra);
    RawField raw(extra);
    for (int i = 0; i < 500; ++i) {
        engine.Step();
        raw.Step();
    }
    using Clock = std::chrono::steady_clock;
    double engineNs = 0, rawNs = 0;
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        const long before = sAllocations.load();
        const auto t0 = Clock::now();
        for (int i = 0; i < CHUNK; ++i)
            engine.Step();
        const auto t1 = Clock::now();
        allocations += sAllocations.load() - before;
        for (int i = 0; i < CHUNK; ++i)
            raw.Step();
        const auto t2 = Clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        steps += CHUNK;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double n = static_cast<double>(steps ? steps : 1);
    state.counters["engine_ns_per_step"] = engineNs / n;
    state.counters["raw_ns_per_step"] = rawNs / n;
    state.counters["engine_vs_raw"] = rawNs > 0 ? engineNs / rawNs : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_Interleaved)->ArgName("extra")->Arg(0)->Arg(80)->UseManualTime();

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
    CheckLikeForLike(0);
    CheckLikeForLike(80);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
