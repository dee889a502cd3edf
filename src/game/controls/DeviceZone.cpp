#include "game/controls/DeviceZone.h"
#include <algorithm>

namespace Plonkett::Game {

void DeviceZone::Step(float dt, const Drive& d, float paddleY, float minY, float maxY) {
    if (!d.Active()) {
        mSpeed = 0.0f;
        mDirection = 0.0f;
        if (mHeld && (mGraceLeft -= dt) <= 0.0f) Release();
        return;
    }
    if (!mHeld) {
        mHeld = true;
        mTarget = paddleY;
    }
    mGraceLeft = RELEASE_GRACE;
    const float direction = d.move > 0.0f ? 1.0f : (d.move < 0.0f ? -1.0f : 0.0f);
    if (direction == 0.0f) {
        mSpeed = 0.0f;
    } else if (d.accelerate) {
        // A turn starts slow again, so a tap nudges the paddle and a held key sweeps it.
        mSpeed = direction != mDirection ? START_SPEED : std::min(MAX_SPEED, mSpeed + ACCELERATION * dt);
    } else {
        mSpeed = MAX_SPEED * std::min(1.0f, direction * d.move);
    }
    mDirection = direction;
    mTarget = std::clamp(mTarget + direction * mSpeed * dt, minY, maxY);
}

} // namespace Plonkett::Game
