/*
 * Handles the clips, wind voice and pushing that concrete force fields share, leaving the force
 * itself to ForceAt. Entering starts the voice silent and raises the target volume, exiting lowers
 * it, and Update moves the real volume towards that target while a voice exists. OnDisable ends
 * the voice. Pushing runs apart from this, from the trigger callbacks.
 */
#include "game/obstacles/utils/ForceFieldPiece.h"
#include "audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameLogic.h"
#include "game/Puck.h"

namespace Plonkett::Game::Obstacles::Utils {

ForceFieldPiece::ForceFieldPiece() {
    RegisterHandler("Evt_AnimOutComplete", [this] { Evt_AnimOutComplete(); });
}

void ForceFieldPiece::PlayState(int id) {
    if (m_Animator) m_Animator->Play(id);
}

void ForceFieldPiece::Init() {
    GenericSubObjectItemAbstract::Init();
    mInitedAsSubObject = true;
}

void ForceFieldPiece::OnEnable() {
    // A piece that Init has run on starts in IdleOut and waits for EnterObstacle; one standing on
    // its own goes straight to IdleIn.
    PlayState(mInitedAsSubObject ? IdleOut : IdleIn);
}

void ForceFieldPiece::EnterObstacle() {
    SetObstacleState(GameObstacleState::Active);
    PlayState(TransitionIn);
    if (!m_WindSound) return;
    mWindAudioSource = Halverd::AudioSystem::Audio::Play2D(m_WindSound);
    if (mWindAudioSource) mWindAudioSource->volume = 0.0f;
    mWindVolumeTarget = 1.0f;
}

void ForceFieldPiece::ExitObstacle() {
    SetObstacleState(GameObstacleState::Exiting);
    PlayState(TransitionOut);
    mWindVolumeTarget = 0.0f; // the voice plays on, fading out, until the piece is switched off
}

void ForceFieldPiece::OnDisable() {
    if (mWindAudioSource) Halverd::AudioSystem::Audio::Stop(mWindAudioSource);
    mWindAudioSource = nullptr;
}

void ForceFieldPiece::Update() {
    if (!mWindAudioSource) return;
    // The step is a share of what remains, so the glide slows near its target: at 60 frames a
    // second the share is 4/60, taking 0 to 0.067 and then to 0.129.
    mWindAudioSource->volume = Engine::Mathf::Lerp(mWindAudioSource->volume, mWindVolumeTarget,
                                                   Engine::Time::deltaTime() * WIND_FADE_RATE);
}

void ForceFieldPiece::Push(Engine::Collider2D* other) const {
    const GameLogic* logic = GameLogic::Instance();
    if (!other || !logic || !logic->IsAnimating()) return;
    Engine::Rigidbody2D* body = other->attachedRigidbody();
    if (!body) return;
    // A puck the loop breaker has just sent on a fresh course keeps it.
    if (const Puck* puck = other->gameObject()->GetComponent<Puck>(); puck && puck->FreeFlight() > 0.0f)
        return;
    body->AddForce(ForceAt(body->position()), Engine::ForceMode2D::Force);
}

} // namespace Plonkett::Game::Obstacles::Utils
