// Colour gradients and the "min/max" values of particle systems: a constant, a random pick between
// two constants, or a gradient (or a random pick between two gradients).
#pragma once
#include "engine/base/Color.h"
#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color; ///< rgb used; alpha comes from the alpha keys
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

/// Piecewise-linear colour over t in [0, 1]; keys are kept sorted by time.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    /// From a to b, colour and alpha.
    static Gradient Between(Color a, Color b);
    Color Evaluate(float t) const;
    const std::vector<GradientColorKey>& colorKeys() const { return mColors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return mAlphas; }

private:
    std::vector<GradientColorKey> mColors;
    std::vector<GradientAlphaKey> mAlphas;
};

/// A colour chosen per particle.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, TwoGradients, RandomColor };
    Mode mode = Mode::Color;
    Engine::Color color = Engine::Color::white();    ///< Mode::Color
    Engine::Color colorMin = Engine::Color::white(); ///< Mode::TwoColors
    Engine::Color colorMax = Engine::Color::white();
    Engine::Gradient gradient;    ///< Mode::Gradient and RandomColor
    Engine::Gradient gradientMin; ///< Mode::TwoGradients
    Engine::Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Engine::Color c) : color(c) {}
    static MinMaxGradient TwoColors(Engine::Color min, Engine::Color max);
    static MinMaxGradient FromGradient(Engine::Gradient g);
    /// The colour at gradient time t (the system's progress through its duration) for the random
    /// number pick in [0, 1].
    Engine::Color Evaluate(float t, float pick) const;
};

/// A number chosen per particle: a constant or a random pick between two constants.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constant = 1.0f;
    float constantMin = 0.0f;
    float constantMax = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c) {}
    static MinMaxCurve Between(float min, float max) {
        MinMaxCurve m;
        m.mode = Mode::TwoConstants;
        m.constantMin = min;
        m.constantMax = max;
        return m;
    }
    float Evaluate(float pick) const {
        return mode == Mode::Constant ? constant : constantMin + (constantMax - constantMin) * pick;
    }
};

} // namespace Engine
