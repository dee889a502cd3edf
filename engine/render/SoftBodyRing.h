// A soft body's ring of points and its fixed step, four points at a time: each point is pulled to its
// rest place around the centre and by the springs to its two neighbours, damped, and pushed by a kick.
// Every spring reads the positions from before the step, so the springs come first and the points
// after; each point then sees the same operations, in the same order, as when stepped one by one.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/render/DrawList.h"
#include <cstddef>
#include <vector>

namespace Engine {

class SoftBodyRing {
public:
    struct Settings {
        /// The node's map: rest places are its image of the offsets.
        Affine2 model;
        /// Scale of the rest distances between neighbours.
        float scale = 1.0f;
        float stiffness = 0.0f;
        float neighbourStiffness = 0.0f;
        float damping = 0.0f;
        float dt = 0.0f;
        Vector2 center;
        /// Change of velocity that the node's change of motion gives the ring, and its direction.
        Vector2 kick, kickDir;
        bool kicked = false;
    };

    /// Makes the lanes for `count` points, so that the steps allocate nothing; then SetRest and Place
    /// each point.
    void Resize(size_t count);
    /// The rest offset of a point and the rest distance from it to the next, at unit scale.
    void SetRest(size_t point, Vector2 offset, float restLength) {
        mOffsetX[point] = offset.x;
        mOffsetY[point] = offset.y;
        mRest[point] = restLength;
    }
    size_t size() const { return mCount; }

    Vector2 position(size_t point) const { return {mPosX[point], mPosY[point]}; }
    Vector2 velocity(size_t point) const { return {mVelX[point], mVelY[point]}; }
    void Place(size_t point, Vector2 position, Vector2 velocity) {
        mPosX[point] = position.x;
        mPosY[point] = position.y;
        mVelX[point] = velocity.x;
        mVelY[point] = velocity.y;
    }
    /// Moves every point by d.
    void Translate(Vector2 d) {
        for (size_t i = 0; i < mCount; ++i) {
            mPosX[i] += d.x;
            mPosY[i] += d.y;
        }
    }
    /// Stops every point.
    void Stop() {
        for (size_t i = 0; i < mCount; ++i)
            mVelX[i] = mVelY[i] = 0.0f;
    }
    void Step(const Settings& s);

private:
    size_t mCount = 0;
    // The points lane by lane, in four-wide blocks, with one place more for the neighbour of the last
    // point (the first) and for the spring behind the first point (the last spring) in front of the
    // springs. The lanes past the points are kept at zero.
    std::vector<float> mOffsetX, mOffsetY, mRest, mInRing;
    std::vector<float> mPosX, mPosY, mVelX, mVelY;
    std::vector<float> mPullX, mPullY, mPulls;
};

} // namespace Engine
