/*
 * Passes sounds on to the audio system, skipping null entries. Pieces load in Awake and unload the
 * same list in OnDestroy, so the two calls stay paired.
 */
#include "game/obstacles/ObstacleSound.h"
#include "audio/Audio.h"

namespace Plonkett::Game::Obstacles {

using Halverd::AudioSystem::Audio;

void LoadSounds(std::initializer_list<ObstacleAudioEvent*> sounds) {
    for (ObstacleAudioEvent* s : sounds)
        if (s) Audio::LoadEvent(s);
}

void UnloadSounds(std::initializer_list<ObstacleAudioEvent*> sounds) {
    for (ObstacleAudioEvent* s : sounds)
        if (s) Audio::UnloadEvent(s);
}

void PlaySound(ObstacleAudioEvent* sound) {
    if (sound) Audio::Play2D(sound);
}

} // namespace Plonkett::Game::Obstacles
