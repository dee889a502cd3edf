// The play shortcut behind every front-end and flow-state sound.
#include "audio/AudioIds.h"
#include "audio/Audio.h"

namespace Plonkett {

Engine::AudioSource* AudioIds::Play2D(std::string_view audioId) {
    using Halverd::AudioSystem::Audio;
    return Audio::Play2D(Audio::GetEvent(audioId));
}

} // namespace Plonkett
