/*
 * Evaluates curves over keys kept sorted by time, and builds common shapes by choosing tangents.
 * The constructors and AddKey keep the order that the binary search in Evaluate and the reading of
 * the first and last key depend on. Stepped shapes are marked by infinite tangents, which Evaluate
 * tests before it does arithmetic with them.
 */
#include "engine/animation/AnimationCurve.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    std::stable_sort(mKeys.begin(), mKeys.end(), ByTime);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto index = std::upper_bound(mKeys.begin(), mKeys.end(), key, ByTime) - mKeys.begin();
    mKeys.insert(mKeys.begin() + index, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float t) const {
    if (mKeys.empty()) return 0.0f;
    if (t <= mKeys.front().time) return mKeys.front().value;
    if (t >= mKeys.back().time) return mKeys.back().value;
    // First key later than t; t lies inside [k0, k1).
    auto it = std::upper_bound(mKeys.begin(), mKeys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent on either side holds k0's value over the whole segment; in the formula
    // below it would give NaN at s = 0, where its weight is 0.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // s runs from 0 to 1 over the segment, and dt turns slopes per second into slopes per segment.
    // Linear(0, 0, 2, 10) has slope 5; at t = 0.5, s is 0.25 and 1.40625 + 1.5625 - 0.46875 gives
    // 2.5.
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at the same time get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Stepped(std::vector<Keyframe> keys) {
    AnimationCurve curve(std::move(keys));
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (auto& k : curve.mKeys)
        k.inTangent = k.outTangent = inf;
    return curve;
}

} // namespace Engine
