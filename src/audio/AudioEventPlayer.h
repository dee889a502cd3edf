// A list of audio events played by name or in sequence, on a fixed source or through the playback engine
// at the player's position. Names are matched exactly here (unlike the engine's registry).
#pragma once
#include "audio/AudioEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <map>
#include <string>
#include <vector>

namespace Halverd::AudioSystem {

class AudioEventPlayer : public Engine::Component {
public:
    /// Entries may be empty.
    std::vector<Engine::Ref<AudioEvent>> m_Events;
    /// When set, plays go to this source; otherwise through the pooled engine.
    Engine::Ref<Engine::AudioSource> m_AudioSource;

    /// Settings hook: rebuilds the name index (a later event of the same name wins).
    void OnAfterDeserialize();

    AudioEvent* operator[](int index) const { return m_Events[static_cast<size_t>(index)].get(); }
    int Count() const { return static_cast<int>(m_Events.size()); }
    void AddEvent(AudioEvent* ev);
    void RemoveEvent(AudioEvent* ev);
    void Clear();
    bool Contains(const AudioEvent* ev) const;
    bool Contains(const std::string& name) const;
    void Play(const std::string& name, float delay = 0.0f);
    /// Plays the entry at the sequence position, then advances (wrapping).
    void PlayNext(float delay = 0.0f);
    /// Steps back (wrapping), then plays.
    void PlayPrevious(float delay = 0.0f);
    void StopAndPlay(const std::string& name, float delay = 0.0f);
    /// Stops the source of the last play.
    void Stop();
    /// Clamped to the list.
    void SetPlayIndex(int index);
    int PlayIndex() const { return mIndex; }
    Engine::AudioSource* CurrentSource() const { return mCurrentSource.get(); }
    AudioEvent* GetEvent(const std::string& name) const;
    std::vector<AudioEvent*> GetEvents() const;
    void GetEvents(std::vector<AudioEvent*>& list, bool clear) const;
    std::vector<std::string> GetEventNames() const;
    void GetEventNames(std::vector<std::string>& list, bool clear) const;

private:
    void PlayEvent(AudioEvent* ev, float delay);
    std::map<std::string, Engine::Ref<AudioEvent>> mEventsByName;
    Engine::Ref<Engine::AudioSource> mCurrentSource;
    int mIndex = 0;
};

} // namespace Halverd::AudioSystem
