// One side's touch zone as a key or pad holds it: held while its input is, and for a short grace time
// after, with a paddle target that a key moves like a finger would (slow at first, then faster) and a
// stick moves at a speed that follows how far it is pushed.
#pragma once

namespace Plonkett::Game {

class DeviceZone {
public:
    /// What the device does this frame.
    struct Drive {
        /// The zone is held without moving (a hold key, a trigger).
        bool hold = false;
        /// -1 down .. 1 up. Keys give whole steps, sticks anything between.
        float move = 0.0f;
        /// Moves accelerate like a finger starting a swipe (keys, the D-pad); otherwise the speed
        /// follows the amount (sticks).
        bool accelerate = true;
        bool Active() const { return hold || move != 0.0f; }
    };

    /// World units per second when a key goes down, the most it reaches, and its gain per second.
    static constexpr float START_SPEED = 4.0f;
    static constexpr float MAX_SPEED = 16.0f;
    static constexpr float ACCELERATION = 48.0f;
    /// Seconds the zone stays held (the paddle where it is) after the device lets go.
    static constexpr float RELEASE_GRACE = 0.5f;

    /// Advances one frame. `paddleY` is where the paddle is now (the target starts there when the
    /// zone is taken); the target stays within [minY, maxY].
    void Step(float deltaTime, const Drive& drive, float paddleY, float minY, float maxY);

    bool held() const { return mHeld; }
    /// World height the paddle should follow while held.
    float target() const { return mTarget; }
    /// Current key speed in world units per second (0 while not moving).
    float speed() const { return mSpeed; }
    void Release() { *this = DeviceZone{}; }

private:
    bool mHeld = false;
    float mTarget = 0.0f;
    float mSpeed = 0.0f;
    float mDirection = 0.0f;
    float mGraceLeft = 0.0f;
};

} // namespace Plonkett::Game
