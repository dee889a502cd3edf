// The ears of the scene: spatial sources are attenuated by their distance to the most recently enabled
// listener and panned by which side of it they are on (in the listener's own frame).
#pragma once
#include "engine/scene/Component.h"

namespace Engine {

class AudioSystem;

class AudioListener : public Component {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

    // Used by the audio system when it goes away first.
    void DetachFromSystem() { mSystem = nullptr; }

private:
    AudioSystem* mSystem = nullptr;
};

} // namespace Engine
