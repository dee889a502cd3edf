#include "engine/render/SoftBodyRing.h"
#include "engine/base/Bits.h"
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

// Four points side by side: lane by lane the same single-precision operations as one at a time (the
// vector square root and division round as the scalar ones do), in about a quarter of the instructions.
typedef float F4 __attribute__((vector_size(16)));
typedef int32_t Mask4 __attribute__((vector_size(16)));

F4 Load(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store(float* p, F4 v) {
    std::memcpy(p, &v, sizeof v);
}
F4 Sqrt(F4 v) {
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(v);
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
/// a where the mask is set, else b.
F4 Select(Mask4 mask, F4 a, F4 b) {
    return (F4)(((Mask4)a & mask) | ((Mask4)b & ~mask));
}

size_t Blocks(size_t n) {
    return (n + 3) / 4;
}

} // namespace

void SoftBodyRing::Resize(size_t count) {
    mCount = count;
    const size_t lanes = Blocks(count) * 4;
    for (auto* v : {&mOffsetX, &mOffsetY, &mRest, &mInRing, &mVelX, &mVelY, &mPulls})
        v->assign(lanes, 0.0f);
    for (auto* v : {&mPosX, &mPosY, &mPullX, &mPullY})
        v->assign(lanes + 4, 0.0f);
    // All bits set for a lane that holds a point.
    const float set = FloatOfBits(~uint32_t{0});
    for (size_t i = 0; i < count; ++i)
        mInRing[i] = set;
}

void SoftBodyRing::Step(const Settings& s) {
    const size_t n = mCount;
    if (n == 0) return;
    const size_t blocks = Blocks(n);
    // The last point's neighbour is the first.
    mPosX[n] = mPosX[0];
    mPosY[n] = mPosY[0];

    // The springs, each from a point to the next, on the positions from before the step. A spring too
    // short to have a direction pulls with nothing.
    for (size_t b = 0; b < blocks; ++b) {
        const size_t i = b * 4;
        const F4 dx = Load(&mPosX[i + 1]) - Load(&mPosX[i]);
        const F4 dy = Load(&mPosY[i + 1]) - Load(&mPosY[i]);
        const F4 len = Sqrt(dx * dx + dy * dy);
        const F4 rest = Load(&mRest[i]) * s.scale;
        const Mask4 pulls = len > 1e-6f;
        const F4 strength = (len - rest) * s.neighbourStiffness;
        const F4 zero{};
        Store(&mPullX[i + 1], Select(pulls, dx / len * strength, zero));
        Store(&mPullY[i + 1], Select(pulls, dy / len * strength, zero));
        Store(&mPulls[i], (F4)pulls);
    }
    // In front of the first point's own spring: the last one, which pulls the first point back.
    mPullX[0] = mPullX[n];
    mPullY[0] = mPullY[n];

    const Affine2& m = s.model;
    for (size_t b = 0; b < blocks; ++b) {
        const size_t i = b * 4;
        const F4 px = Load(&mPosX[i]), py = Load(&mPosY[i]);
        F4 vx = Load(&mVelX[i]), vy = Load(&mVelY[i]);
        const F4 ox = Load(&mOffsetX[i]), oy = Load(&mOffsetY[i]);
        const F4 homeX = m.a * ox + m.c * oy + m.tx;
        const F4 homeY = m.b * ox + m.d * oy + m.ty;
        F4 fx = (homeX - px) * s.stiffness - vx * s.damping;
        F4 fy = (homeY - py) * s.stiffness - vy * s.damping;
        // Each spring pulls its two ends: the point behind it forward and the one ahead back.
        const Mask4 pulls = (Mask4)Load(&mPulls[i]);
        fx = Select(pulls, fx + Load(&mPullX[i + 1]), fx);
        fy = Select(pulls, fy + Load(&mPullY[i + 1]), fy);
        fx -= Load(&mPullX[i]);
        fy -= Load(&mPullY[i]);
        if (s.kicked) {
            // Most on the side that leads into the change of motion.
            const F4 outX = px - s.center.x, outY = py - s.center.y;
            const F4 out = Sqrt(outX * outX + outY * outY);
            const Mask4 away = out > 1e-5f;
            const F4 zero{};
            const F4 lead =
                Select(away, outX / out, zero) * s.kickDir.x + Select(away, outY / out, zero) * s.kickDir.y;
            const F4 share = 0.5f + 0.5f * lead;
            vx += s.kick.x * share;
            vy += s.kick.y * share;
        }
        vx += fx * s.dt;
        vy += fy * s.dt;
        // The lanes past the points stay at zero, so that nothing there drifts into slow tiny numbers.
        const Mask4 inRing = (Mask4)Load(&mInRing[i]);
        const F4 zero{};
        Store(&mVelX[i], Select(inRing, vx, zero));
        Store(&mVelY[i], Select(inRing, vy, zero));
        Store(&mPosX[i], Select(inRing, px + vx * s.dt, zero));
        Store(&mPosY[i], Select(inRing, py + vy * s.dt, zero));
    }
}

} // namespace Engine
