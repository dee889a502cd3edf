// Plays both paddles as two virtual fingers: each holds its touch zone and steers its paddle towards
// the puck coming its way, with a reaction lag so that it can be beaten. In extreme mode it instead
// slams each paddle against the wall on the puck's side, the hardest case for the level geometry.
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::Game {

class AutoplayBot : public Engine::Component {
public:
    /// Finger ids of the virtual pointers, far above what a real screen reports.
    static constexpr int LEFT_FINGER = 40;
    static constexpr int RIGHT_FINGER = 41;

    /// Seconds the aim takes to catch up with the puck (about two thirds of the way).
    float m_ReactionTime = 0.12f;
    bool m_Extremes = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float Aim(float paddleX, float current);
    /// A panel that took over the screen freed the zones; lift and press the fingers again.
    void Retouch();
    float mLeftAim = 0.0f;
    float mRightAim = 0.0f;
    bool mHolding = false;
    bool mLifted = false;
    float mRetouchWait = 0.0f;
};

} // namespace Plonkett::Game
