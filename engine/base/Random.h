// The one global, seedable random generator.
#pragma once
#include <cstdint>

namespace Engine {

struct Vector2;

class Random {
public:
    /// Reseeds the global generator; the same seed gives the same sequence.
    static void InitState(uint32_t seed);
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included (order of the bounds does not matter).
    static float Range(float min, float max);
    /// Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// A point uniformly inside the unit circle.
    static Vector2 insideUnitCircle();
    static uint32_t NextUInt();
    /// A seed for a visual effect's own generator, from a sequence apart from the global one (and
    /// reseeded with it): building or showing effects never shifts what the game draws.
    static uint32_t EffectSeed();

    /// A second stream for what only shows or sounds (sound variation), reseeded with the global one;
    /// drawing from it never shifts what the game draws, however often a sound is allowed to play.
    struct Presentation {
        static uint32_t NextUInt();
        /// Uniform in [0, 1], both ends included.
        static float value();
        /// Uniform integer in [min, max); returns min when max <= min.
        static int Range(int min, int max);
    };
};

} // namespace Engine
