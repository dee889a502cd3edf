#include "game/PlayerFinger.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::Game {

float PlayerFinger::Uniform() {
    // The generator's raw output is fixed by the standard, so a seed draws the same numbers everywhere.
    const double raw = static_cast<double>(mDice() - std::mt19937::min());
    return static_cast<float>((raw + 0.5) /
                              (static_cast<double>(std::mt19937::max() - std::mt19937::min()) + 1.0));
}

float PlayerFinger::Normal() {
    const float u = Uniform(), v = Uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

float PlayerFinger::DrawReaction() {
    const float t = mModel.reactionMedian * std::exp(mModel.reactionLogSpread * Normal());
    return std::clamp(t, mModel.reactionMin, mModel.reactionMax);
}

void PlayerFinger::Place(float y) {
    mPosition = mAim = mPlannedFrom = y;
    mVelocity = 0.0f;
    mPending = false;
}

void PlayerFinger::Move(float dt) {
    // Time-optimal with both limits: speed up towards the aim, and brake in time to stop on it. The
    // braking speed is that of whole frames: n frames of falling speed cover n(n+1)/2 * a * dt^2.
    const float gap = mAim - mPosition;
    const float a = mModel.maxAcceleration, perFrame = a * dt;
    if (dt <= 0.0f || perFrame <= 0.0f) return;
    const float frames =
        std::floor((std::sqrt(1.0f + 8.0f * std::fabs(gap) / (perFrame * dt)) - 1.0f) * 0.5f);
    const float wanted = std::copysign(std::min(mModel.maxSpeed, frames * perFrame), gap);
    mVelocity += std::clamp(wanted - mVelocity, -perFrame, perFrame);
    const float step = mVelocity * dt;
    // The last frame lands on the aim: a braking finger settles there rather than creeping up on it.
    if (std::fabs(step) >= std::fabs(gap) ||
        (std::fabs(gap) <= perFrame * dt && std::fabs(mVelocity) <= perFrame)) {
        mPosition = mAim;
        mVelocity = 0.0f;
    } else {
        mPosition += step;
    }
}

float PlayerFinger::Step(float dt, const PlayerSighting& seen) {
    if (!mPending && std::fabs(seen.targetY - mPlannedFrom) > mModel.noticeShift) {
        mPending = true;
        mUntilAnswer = DrawReaction();
        if (seen.insideObstacle && Uniform() < mModel.caughtOutChance) {
            mUntilAnswer += DrawReaction();
            ++mCaughtOut;
        }
    }
    if (mPending) {
        mUntilAnswer -= dt;
        if (mUntilAnswer <= 0.0f) {
            // The answer reads the course as it is now, not as it was when the change was seen.
            mPending = false;
            mPlannedFrom = seen.targetY;
            const float distance = std::fabs(seen.targetY - mPosition);
            mAim = seen.targetY + Normal() * (mModel.aimErrorFloor + mModel.aimErrorPerUnit * distance);
            ++mReactions;
        }
    }
    Move(dt);
    return mPosition;
}

} // namespace Plonkett::Game
