// Keyframed float curves: cubic Hermite segments between keys, end values held outside them. Clips
// drive properties with them and game code evaluates them directly (force fall-offs, easing).
#pragma once
#include <initializer_list>
#include <vector>

namespace Engine {

/// One key of a curve. Tangents are slopes in value per second; an infinite tangent holds the key's
/// value until the next key (a stepped segment).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The value at time t; the first or last key's value before or after the keys, 0 without keys.
    float Evaluate(float t) const;

    /// Inserts a key in time order (after keys of the same time); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& keys() const { return mKeys; }
    int length() const { return static_cast<int>(mKeys.size()); }
    /// Time of the last key (0 without keys).
    float endTime() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }

    /// A flat curve holding the value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Smooth start and end: flat tangents at both keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Holds each value until the next key's time.
    static AnimationCurve Stepped(std::vector<Keyframe> keys);

private:
    std::vector<Keyframe> mKeys;
};

} // namespace Engine
