// Trigger reactions of a snapshot zone.
#include "audio/AudioSnapshotZone.h"
#include "audio/Audio.h"
#include "engine/physics/Collider.h"

namespace Halverd::AudioSystem {

// Passes trigger events on to the audio manager as zone entries and exits, leaving the blending to
// it. Both directions go through Listening, which drops the event when there is no manager or the
// layer is not in its mask.
void AudioSnapshotZone::Awake() {
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetTrigger(true);
}

Audio* AudioSnapshotZone::Listening() const {
    Audio* audio = Audio::System();
    if (!audio) return nullptr;
    const int layer = gameObject()->layer;
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined. Layer 3, for instance, tests the bit with value 8.
    if (layer < 0 || layer >= 32 || (audio->ZoneLayerMask() & (1u << layer)) == 0) return nullptr;
    return audio;
}

void AudioSnapshotZone::OnTriggerEnter(Engine::Collider* /*other*/) {
    if (Audio* audio = Listening()) audio->EnterSnapshotZone(*this);
}

void AudioSnapshotZone::OnTriggerExit(Engine::Collider* /*other*/) {
    if (Audio* audio = Listening()) audio->ExitSnapshotZone(*this);
}

} // namespace Halverd::AudioSystem
