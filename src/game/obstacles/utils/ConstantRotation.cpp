/*
 * Turns a node a little on each update. Awake stores the authored speed and angles, OnEnable
 * starts again from them, and Update applies the resulting speed.
 */
#include "game/obstacles/utils/ConstantRotation.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "game/GameLogic.h"

namespace Plonkett::Game::Obstacles::Utils {

ConstantRotation::ConstantRotation() {
    RegisterFloatProperty(
        "AnimationMultiplier", [this] { return AnimationMultiplier; },
        [this](float v) { AnimationMultiplier = v; });
}

void ConstantRotation::Awake() {
    mOrigSpeed = RotationSpeed;
    mOrigRotation = transform().localEulerAngles();
}

void ConstantRotation::OnEnable() {
    // Restored first, so a reversal from an earlier enable does not carry over.
    RotationSpeed = mOrigSpeed;
    if (m_RandomDirection && Engine::Random::value() < 0.5f) RotationSpeed = RotationSpeed * -1.0f;
    switch (m_InitialRotation) {
    case InitialRotation::Reset:
        transform().SetLocalEulerAngles(mOrigRotation);
        break;
    case InitialRotation::Random:
        // Scaling the speed vector keeps the offset on the spin's axes: a speed of (0, 0, 1) and a
        // draw of 90 add 90 degrees about z.
        transform().SetLocalEulerAngles(mOrigRotation + RotationSpeed * Engine::Random::Range(0.0f, 360.0f));
        break;
    case InitialRotation::NoChange:
        break;
    }
}

void ConstantRotation::Update() {
    const GameLogic* logic = GameLogic::Instance();
    if (!logic || !logic->IsAnimating()) return;
    // At 90 degrees per second, 0.02 s and a multiplier of 0.5, the step is 0.9 degrees.
    const Engine::Vector3 step = RotationSpeed * (Engine::Time::deltaTime() * AnimationMultiplier);
    transform().SetLocalRotation(transform().localRotation() * Engine::Quaternion::Euler(step));
}

} // namespace Plonkett::Game::Obstacles::Utils
