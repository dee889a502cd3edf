// Sound helpers shared by the obstacle pieces: each does nothing for a sound that is not set.
#pragma once
#include <initializer_list>

namespace Halverd::AudioSystem {
class AudioEvent;
}

namespace Plonkett::Game::Obstacles {

using ObstacleAudioEvent = Halverd::AudioSystem::AudioEvent;

void LoadSounds(std::initializer_list<ObstacleAudioEvent*> sounds);
void UnloadSounds(std::initializer_list<ObstacleAudioEvent*> sounds);
void PlaySound(ObstacleAudioEvent* sound);

} // namespace Plonkett::Game::Obstacles
