// The ring steps four points at a time; each point must come out bit for bit as when the points are
// stepped one by one in ring order, as below, for any count, shape, map and kick, short springs
// included: a seeded run of the game depends on it.
#include "engine/render/SoftBodyRing.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using Engine::Affine2;
using Engine::SoftBodyRing;
using Engine::Vector2;

namespace {

struct Point {
    Vector2 position, velocity;
};

/// One point at a time: a point's own spring pulls it forward, the spring behind it pulls it back,
/// and the first point, which the last spring reads, moves after the pass.
void StepOneByOne(std::vector<Point>& pts, const std::vector<Vector2>& offsets,
                  const std::vector<float>& rest, const SoftBodyRing::Settings& s) {
    const size_t n = pts.size();
    const Affine2& m = s.model;
    // The spring behind point 0 is the last one, whose pull is known only after the loop, so point
    // 0 subtracts nothing at first and its force is kept for later.
    Vector2 firstForce, behind;
    for (size_t i = 0; i < n; ++i) {
        Point& p = pts[i];
        const Vector2 pos = p.position;
        Vector2 vel = p.velocity;
        // The rest offset goes through the affine map: (a, b) is where the x axis lands, (c, d)
        // the y axis, and (tx, ty) the shift.
        const Vector2 home{m.a * offsets[i].x + m.c * offsets[i].y + m.tx,
                           m.b * offsets[i].x + m.d * offsets[i].y + m.ty};
        Vector2 force{(home.x - pos.x) * s.stiffness - vel.x * s.damping,
                      (home.y - pos.y) * s.stiffness - vel.y * s.damping};
        // Both neighbours are read as they were before the step: point i + 1 has not moved yet,
        // and point 0, which the last point wraps to, moves after the loop.
        const Vector2 next = pts[i + 1 < n ? i + 1 : 0].position;
        const Vector2 d{next.x - pos.x, next.y - pos.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        Vector2 pull{0.0f, 0.0f};
        // A shorter spring has no usable direction and would divide by nearly zero. Its pull stays
        // zero for both of its ends.
        if (len > 1e-6f) {
            // Positive when stretched: length 1.2, rest 0.5, scale 2 and stiffness 50 give (1.2 -
            // 1) * 50 = 10 towards the next point.
            const float strength = (len - rest[i] * s.scale) * s.neighbourStiffness;
            pull = {d.x / len * strength, d.y / len * strength};
            force = {force.x + pull.x, force.y + pull.y};
        }
        // The order of these sums is part of the result: float addition is not associative, so
        // adding the same terms in another order can change the last bits.
        force = {force.x - behind.x, force.y - behind.y};
        behind = pull;
        if (s.kicked) {
            const Vector2 out{pos.x - s.center.x, pos.y - s.center.y};
            const float r = std::sqrt(out.x * out.x + out.y * out.y);
            const Vector2 dir = r > 1e-5f ? Vector2{out.x / r, out.y / r} : Vector2{0.0f, 0.0f};
            // With a unit kick direction the share is 1 on the side the kick points to, 0.5 across
            // it and 0 on the opposite side. A point on the centre has a zero direction and gets
            // 0.5.
            const float share = 0.5f + 0.5f * (dir.x * s.kickDir.x + dir.y * s.kickDir.y);
            // The kick is a change of velocity, so dt does not scale it, and the damping above
            // still used the velocity from before it.
            vel = {vel.x + s.kick.x * share, vel.y + s.kick.y * share};
        }
        if (i == 0) {
            firstForce = force;
            p.velocity = vel;
            continue;
        }
        vel = {vel.x + force.x * s.dt, vel.y + force.y * s.dt};
        p.velocity = vel;
        // Uses the velocity just updated, not the old one; swapping the two updates would give
        // different positions.
        p.position = {pos.x + vel.x * s.dt, pos.y + vel.y * s.dt};
    }
    firstForce = {firstForce.x - behind.x, firstForce.y - behind.y};
    Point& first = pts[0];
    first.velocity = {first.velocity.x + firstForce.x * s.dt, first.velocity.y + firstForce.y * s.dt};
    first.position = {first.position.x + first.velocity.x * s.dt, first.position.y + first.velocity.y * s.dt};
}

bool SameBits(float a, float b) {
    // Stricter than ==, which takes 0.0 and -0.0 as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Dice {
    uint32_t state;
    float Next(float lo, float hi) {
        // Unsigned overflow wraps modulo 2^32, so a seed gives the same sequence everywhere. The
        // upper 24 bits are used below because a float holds them exactly.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

} // namespace

TEST(SoftBodyRing, StepsEachPointBitForBitAsOneByOne) {
    Dice dice{12345u};
    // Covers a ring smaller than one group of four, whole groups (4, 8, 12) and groups with one or
    // three points left over (5, 11, 13).
    for (size_t n : {3u, 4u, 5u, 8u, 11u, 12u, 13u}) {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE(testing::Message() << n << " points, trial " << trial);
            std::vector<Vector2> offsets(n);
            std::vector<float> rest(n);
            std::vector<Point> pts(n);
            SoftBodyRing ring;
            ring.Resize(n);
            for (size_t i = 0; i < n; ++i) {
                // Braced lists are evaluated from left to right, so the draws keep a fixed order;
                // as plain function arguments they might not.
                offsets[i] = {dice.Next(-1, 1), dice.Next(-1, 1)};
                rest[i] = dice.Next(0, 1);
                ring.SetRest(i, offsets[i], rest[i]);
                pts[i] = {{dice.Next(-3, 3), dice.Next(-3, 3)}, {dice.Next(-2, 2), dice.Next(-2, 2)}};
            }
            // Two points on one place: a spring too short to pull.
            if (trial % 4 == 1) pts[n - 1].position = pts[0].position;
            // The first spring has no length here, and the one from the last point back to the
            // first in the line above. These trials are also kicked, the others are not.
            if (trial % 4 == 2) pts[1].position = pts[0].position;
            SoftBodyRing::Settings s;
            const float angle = dice.Next(-3, 3), scale = dice.Next(0.5f, 2);
            // A turn with one scale on both axes, then a shift. The same scale goes into s.scale,
            // so rest lengths grow with the offsets.
            s.model = {std::cos(angle) * scale, std::sin(angle) * scale, -std::sin(angle) * scale,
                       std::cos(angle) * scale, dice.Next(-5, 5),        dice.Next(-5, 5)};
            s.scale = scale;
            s.stiffness = dice.Next(10, 200);
            s.neighbourStiffness = dice.Next(10, 100);
            s.damping = dice.Next(0, 10);
            s.dt = 0.02f;
            s.center = {s.model.tx, s.model.ty};
            s.kicked = trial % 2 == 0;
            s.kick = s.kicked ? Vector2{dice.Next(-1, 1), dice.Next(-1, 1)} : Vector2{};
            s.kickDir = s.kick.normalized();
            // These trials are even and therefore kicked, so the zero direction is really reached.
            if (trial % 8 == 4) pts[2].position = s.center; // a point on the centre has no side
            // Comes after the points are moved onto each other or the centre, so both versions
            // start from the same state.
            for (size_t i = 0; i < n; ++i)
                ring.Place(i, pts[i].position, pts[i].velocity);
            // Settings stay the same over the five steps, so a kick acts in each one, and a
            // difference in an early step carries on into the final comparison.
            for (int step = 0; step < 5; ++step) {
                StepOneByOne(pts, offsets, rest, s);
                ring.Step(s);
            }
            for (size_t i = 0; i < n; ++i) {
                EXPECT_TRUE(SameBits(ring.position(i).x, pts[i].position.x)) << i;
                EXPECT_TRUE(SameBits(ring.position(i).y, pts[i].position.y)) << i;
                EXPECT_TRUE(SameBits(ring.velocity(i).x, pts[i].velocity.x)) << i;
                EXPECT_TRUE(SameBits(ring.velocity(i).y, pts[i].velocity.y)) << i;
            }
        }
    }
}
