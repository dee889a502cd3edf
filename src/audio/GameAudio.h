// The game's audio rig, described in assets: the mixer (groups "Music" and "SFX" under "MusicPlayer"
// and "SFXPlayer", which carry the player's exposed "MusicVolume" and "SFXVolume", so that the snapshots
// "Normal", "MusicTransition", "MusicGameOver" duck "Music" whatever the player's volume), the audio manager
// with its pool, limit groups and default snapshots, and a bank loader with the game's banks. The scene that
// boots the game builds it once; it survives scene changes.
#pragma once
#include "audio/AudioEventEmitter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include <memory>
#include <string>
#include <string_view>

namespace Plonkett {

class GameAudio : public Engine::Component {
public:
    /// The rig's configuration resource.
    static constexpr const char* CONFIG_PATH = "audio/GameAudio";

    /// Builds the "Audio" object from the configuration resource (errors are logged; what is valid
    /// loads). Returns the object, or null when the configuration itself cannot be read.
    static Engine::GameObject* Build(const std::string& configPath = CONFIG_PATH);
    /// The live rig, or null.
    static GameAudio* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// The game's mixer; owned by the rig.
    Engine::AudioMixer* Mixer() const { return mMixer.get(); }
    /// The same mixer, shared with those that keep it (the volume settings).
    const std::shared_ptr<Engine::AudioMixer>& SharedMixer() const { return mMixer; }
    Engine::AudioMixerSnapshot* Snapshot(std::string_view name) const;
    /// Blends the mixer to one named snapshot over real seconds; false when there is no such snapshot.
    bool TransitionTo(std::string_view snapshot, float seconds);

    /// Adds a looping emitter that plays the registered event `path` (a music track) when enabled.
    static Halverd::AudioSystem::AudioEventEmitter* AddMusicEmitter(Engine::GameObject* object,
                                                                    std::string_view path);

private:
    std::shared_ptr<Engine::AudioMixer> mMixer;
};

} // namespace Plonkett
