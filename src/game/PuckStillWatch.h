// Watches for pucks that stand (nearly) still while the round moves: the longest span of moving time in
// which a puck in play covered less than a tenth of its launch speed. A mechanism that holds a puck too
// long, or a puck wedged somewhere, shows up here.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include <vector>

namespace Plonkett::Game {

class Puck;

class PuckStillWatch : public Engine::Component {
public:
    /// Fraction of the puck's launch speed below which it counts as still.
    static constexpr float STILL_SPEED_FRACTION = 0.1f;

    /// Longest still span seen so far, in seconds of moving time.
    float LongestStillSeconds() const { return mLongest; }

protected:
    void Awake() override { mWatched.reserve(8); }
    void Update() override;

private:
    struct Watched {
        Puck* puck;
        Engine::Vector2 last;
        float still;
        bool seen;
    };
    std::vector<Watched> mWatched;
    float mLongest = 0.0f;
};

} // namespace Plonkett::Game
