/*
 * Each builder makes a named clip, gives it curves that start at time 0 and sets its length to
 * match them. The slides share Offset and Move and differ only in which end of the motion is the
 * rest position. An empty path is passed on to the clip unchanged.
 */
#include "engine/animation/ClipBuilders.h"
#include <algorithm>

namespace Engine::Clips {

namespace {

// Y grows upwards here: Top gives a positive y and Bottom a negative one.
Vector2 Offset(Edge edge, float distance) {
    switch (edge) {
    case Edge::Left:
        return {-distance, 0.0f};
    case Edge::Right:
        return {distance, 0.0f};
    case Edge::Top:
        return {0.0f, distance};
    case Edge::Bottom:
        return {0.0f, -distance};
    }
    return {};
}

AnimationClip Move(const char* name, Vector2 from, Vector2 to, float duration, std::string path) {
    AnimationClip clip(name);
    // The path is copied for the x curve and moved only into the last one; the same order is used
    // in UniformScale.
    clip.Curve(path, AnimatedProperty::LocalPositionX,
               AnimationCurve::EaseInOut(0.0f, from.x, duration, to.x));
    clip.Curve(std::move(path), AnimatedProperty::LocalPositionY,
               AnimationCurve::EaseInOut(0.0f, from.y, duration, to.y));
    clip.SetLength(duration);
    return clip;
}

} // namespace

AnimationClip FadeIn(float duration, std::string property, std::string path) {
    AnimationClip clip("FadeIn");
    clip.Float(std::move(path), std::move(property), AnimationCurve::Linear(0.0f, 0.0f, duration, 1.0f));
    clip.SetLength(duration);
    return clip;
}

AnimationClip FadeOut(float duration, std::string property, std::string path) {
    AnimationClip clip("FadeOut");
    clip.Float(std::move(path), std::move(property), AnimationCurve::Linear(0.0f, 1.0f, duration, 0.0f));
    clip.SetLength(duration);
    return clip;
}

// For example, from Left with distance 100 and rest (20, 5), the offset is (-100, 0) and the
// motion runs from (-80, 5) to (20, 5).
AnimationClip SlideIn(Edge from, float distance, float duration, Vector2 rest, std::string path) {
    const Vector2 offset = Offset(from, distance);
    return Move("SlideIn", {rest.x + offset.x, rest.y + offset.y}, rest, duration, std::move(path));
}

AnimationClip SlideOut(Edge to, float distance, float duration, Vector2 rest, std::string path) {
    const Vector2 offset = Offset(to, distance);
    return Move("SlideOut", rest, {rest.x + offset.x, rest.y + offset.y}, duration, std::move(path));
}

AnimationClip ScalePop(float duration, float overshoot, std::string path) {
    // With duration 0.5 and overshoot 1.2, the scale is 0 at the start, 1.2 at 0.3 and 1 at 0.5.
    const AnimationCurve curve{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.6f * duration, overshoot, 0.0f, 0.0f}, {duration, 1.0f, 0.0f, 0.0f}};
    AnimationClip clip("ScalePop");
    UniformScale(clip, std::move(path), curve);
    clip.SetLength(duration);
    return clip;
}

AnimationClip& UniformScale(AnimationClip& clip, std::string path, const AnimationCurve& curve) {
    clip.Curve(path, AnimatedProperty::LocalScaleX, curve);
    return clip.Curve(std::move(path), AnimatedProperty::LocalScaleY, curve);
}

AnimationClip Blink(float period, int count, std::string property, std::string path) {
    // A count of zero or less still builds one full period, which SetLoop then repeats.
    const int periods = std::max(1, count);
    AnimationCurve curve;
    // With period 0.4 and count 2, the keys are 1 at 0, 0 at 0.2, 1 at 0.4 and 0 at 0.6; the key
    // after the loop adds 1 at 0.8, which is also the clip's length.
    for (int i = 0; i < periods; ++i) {
        curve.AddKey(static_cast<float>(i) * period, 1.0f);
        curve.AddKey((static_cast<float>(i) + 0.5f) * period, 0.0f);
    }
    // Without this last key the curve would end on 0 and a counted blink would finish switched
    // off.
    curve.AddKey(static_cast<float>(periods) * period, 1.0f);
    AnimationClip clip("Blink");
    clip.Float(std::move(path), std::move(property), AnimationCurve::Stepped(curve.keys()));
    clip.SetLength(static_cast<float>(periods) * period).SetLoop(count <= 0);
    return clip;
}

} // namespace Engine::Clips
