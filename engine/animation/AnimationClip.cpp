/*
 * Appends curves and events to a clip and keeps its length and event order current as they arrive.
 * Each builder that adds a curve or event or sets the length ends in Normalize, so the clip is
 * ready to play after any call in a chain. Playback can therefore rely on events sorted by time
 * and stop at the first one that is too late.
 */
#include "engine/animation/AnimationClip.h"
#include <algorithm>

namespace Engine {

AnimationClip::AnimationClip(std::string name) : mName(std::move(name)) {}

AnimationClip& AnimationClip::SetName(std::string name) {
    mName = std::move(name);
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    mLength = std::max(0.0f, seconds);
    mExplicitLength = true;
    Normalize();
    return *this;
}

AnimationClip& AnimationClip::SetLoop(bool loop) {
    mLoop = loop;
    return *this;
}

AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    mCurves.push_back({std::move(path), property, {}, nullptr, std::move(curve)});
    Normalize();
    return *this;
}

// Must leave the new curve last in mCurves: the typed overload calls this and then sets its filter
// on mCurves.back().
AnimationClip& AnimationClip::Float(std::string path, std::string propertyName, AnimationCurve curve) {
    mCurves.push_back(
        {std::move(path), AnimatedProperty::Float, std::move(propertyName), nullptr, std::move(curve)});
    Normalize();
    return *this;
}

AnimationClip& AnimationClip::Color(std::string path, AnimationCurve r, AnimationCurve g, AnimationCurve b,
                                    AnimationCurve a) {
    Float(path, "color.r", std::move(r));
    Float(path, "color.g", std::move(g));
    Float(path, "color.b", std::move(b));
    return Float(std::move(path), "color.a", std::move(a));
}

AnimationClip& AnimationClip::Event(float time, std::string handler, MessageArg arg) {
    mEvents.push_back({std::max(0.0f, time), std::move(handler), std::move(arg), false});
    Normalize();
    return *this;
}

AnimationClip& AnimationClip::EndEvent(std::string handler, MessageArg arg) {
    mEvents.push_back({mLength, std::move(handler), std::move(arg), true});
    Normalize();
    return *this;
}

// The order matters: length first, then end events moved to it, then the sort, which needs their
// final times. With an end event at 0.5 and a curve to 1.2 added later, length and event both
// become 1.2.
void AnimationClip::Normalize() {
    if (!mExplicitLength) {
        float end = 0.0f;
        for (auto& c : mCurves)
            end = std::max(end, c.curve.endTime());
        for (auto& e : mEvents)
            if (!e.atEnd) end = std::max(end, e.time);
        mLength = end;
    }
    for (auto& e : mEvents)
        if (e.atEnd) e.time = mLength;
    std::stable_sort(mEvents.begin(), mEvents.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace Engine
