// Ready-made clips for the motions screens and pieces use (fades, slides, pops, blinks), so that scene
// builders can write `FadeIn(0.3f).EndEvent("Evt_AnimOutComplete")`. Each returns a fresh clip to chain on.
#pragma once
#include "engine/animation/AnimationClip.h"
#include "engine/base/Vector2.h"
#include <string>

namespace Engine::Clips {

/// The side of the screen a slide comes from or goes to.
enum class Edge : uint8_t { Left, Right, Top, Bottom };

/// The float property from 0 to 1 over the duration ("alpha" is a canvas group's opacity; sprites,
/// images, labels and lights use "color.a").
AnimationClip FadeIn(float duration, std::string property = "alpha", std::string path = {});
/// The float property from 1 to 0 over the duration.
AnimationClip FadeOut(float duration, std::string property = "alpha", std::string path = {});
/// Local position from `rest` pushed `distance` towards the edge back to `rest`, easing in and out.
AnimationClip SlideIn(Edge from, float distance, float duration, Vector2 rest = {}, std::string path = {});
/// Local position from `rest` to `distance` beyond it towards the edge.
AnimationClip SlideOut(Edge to, float distance, float duration, Vector2 rest = {}, std::string path = {});
/// Local scale x and y from 0 up past `overshoot` (at 60 % of the time) and settling at 1.
AnimationClip ScalePop(float duration, float overshoot = 1.2f, std::string path = {});
/// Adds the same curve on local scale x and y of the target to an existing clip; returns the clip.
AnimationClip& UniformScale(AnimationClip& clip, std::string path, const AnimationCurve& curve);
/// The float property on for the first half of each period and off for the second; loops when count
/// is 0, otherwise plays count periods and ends on.
AnimationClip Blink(float period, int count = 0, std::string property = "color.a", std::string path = {});

} // namespace Engine::Clips
