// Bookkeeping of the playback a pooled source serves now; a source is pooled exactly when it has one.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <functional>
#include <string>

namespace Halverd::AudioSystem {
class AudioEvent;
/// Called with the source when its playback completes (the source is already back in the pool).
using AudioCompleteCallback = std::function<void(Engine::AudioSource*)>;
} // namespace Halverd::AudioSystem

namespace Halverd::AudioSystem::Internal {

class AudioPlayback : public Engine::Component {
public:
    /// The limit group charged for this playback; may be empty. Overwritten by the next set-up.
    std::string LimitGroup;
    AudioCompleteCallback Callback;
    /// The event being played; none for a bare clip.
    Engine::Ref<AudioEvent> Event;
};

} // namespace Halverd::AudioSystem::Internal
