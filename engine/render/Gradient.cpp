/*
 * Computes gradient colours by linear interpolation between keys, and chooses among colours and
 * gradients by mode for particles. The Gradient constructor sorts the keys, which Sample relies
 * on. Colour and alpha have separate lists, each sampled on its own, so their key times need not
 * match.
 */
#include "engine/render/Gradient.h"
#include <algorithm>

namespace Engine {

namespace {
// Needs a non-empty list sorted by time; beyond either end the end key's value holds. With 0 at
// time 0.2 and 1 at 0.6, t = 0.3 gives f = 0.25 and the result 0.25.
template <typename Key, typename Get> auto Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    return get(keys.back());
}
} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : mColors(std::move(colors)), mAlphas(std::move(alphas)) {
    // Stable, so keys sharing a time keep their given order: the first ends the slope before it
    // and the last starts the next, which makes a hard step.
    std::stable_sort(mColors.begin(), mColors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(mAlphas.begin(), mAlphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Between(Color a, Color b) {
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Color::white();
    if (!mColors.empty()) {
        c.r = Sample(mColors, t, [](const GradientColorKey& k) { return k.color.r; });
        c.g = Sample(mColors, t, [](const GradientColorKey& k) { return k.color.g; });
        c.b = Sample(mColors, t, [](const GradientColorKey& k) { return k.color.b; });
    }
    if (!mAlphas.empty()) c.a = Sample(mAlphas, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

MinMaxGradient MinMaxGradient::TwoColors(Engine::Color min, Engine::Color max) {
    MinMaxGradient g;
    g.mode = Mode::TwoColors;
    g.colorMin = min;
    g.colorMax = max;
    return g;
}

MinMaxGradient MinMaxGradient::FromGradient(Engine::Gradient gr) {
    MinMaxGradient g;
    g.mode = Mode::Gradient;
    g.gradient = std::move(gr);
    return g;
}

Color MinMaxGradient::Evaluate(float t, float pick) const {
    switch (mode) {
    case Mode::Color:
        return color;
    case Mode::TwoColors:
        return Engine::Color::Lerp(colorMin, colorMax, pick);
    case Mode::Gradient:
        return gradient.Evaluate(t);
    case Mode::TwoGradients:
        return Engine::Color::Lerp(gradientMin.Evaluate(t), gradientMax.Evaluate(t), pick);
    case Mode::RandomColor:
        // Here the random pick, not t, is the position along the gradient.
        return gradient.Evaluate(pick);
    }
    return color;
}

} // namespace Engine
