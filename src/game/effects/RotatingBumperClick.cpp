/*
 * Compares the node's local z angle each frame with the angle stored at the last click. The stored
 * angle moves only on a click, so slow turning adds up, while a 20 degree turn within one frame
 * clicks once.
 */
#include "game/effects/RotatingBumperClick.h"
#include "audio/Audio.h"
#include "engine/scene/Transform.h"
#include <cmath>

namespace Plonkett::Game::Effects {

using Halverd::AudioSystem::Audio;

void RotatingBumperClick::Awake() {
    if (m_ClickSound) Audio::LoadEvent(m_ClickSound);
}

void RotatingBumperClick::OnDestroy() {
    if (m_ClickSound) Audio::UnloadEvent(m_ClickSound);
}

float RotatingBumperClick::ZAngle() const {
    // fmod keeps the sign of its input, so -30 stays -30 and then becomes 330.
    const float z = std::fmod(transform().localEulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

void RotatingBumperClick::OnEnable() {
    mLastRotation = ZAngle();
}

void RotatingBumperClick::Update() {
    const float now = ZAngle();
    // Crossing 0/360 reads as a large turn and clicks too.
    if (std::fabs(now - mLastRotation) <= static_cast<float>(m_RotationThreshold)) return;
    if (m_ClickSound) Audio::Play2D(m_ClickSound);
    mLastRotation = now;
}

} // namespace Plonkett::Game::Effects
