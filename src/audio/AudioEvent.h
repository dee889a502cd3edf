// The unit of sound: an authored cue on its own object, beside its template audio source. It says which
// clip to play, how far pitch and volume vary, how many copies may sound at once and how soon it may
// sound again. The playback engine (Audio) keeps the run-time counters on the event itself.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include <limits>
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Halverd::AudioSystem {

class AudioEvent : public Engine::Component {
public:
    // Authored settings; scene data and bank files set them, then call OnValidate.
    std::string m_LimitGroup;
    bool m_RandomizePitch = false;
    float m_PitchRangeMin = -0.5f;
    float m_PitchRangeMax = 0.5f;
    bool m_RandomizeVolume = false;
    float m_VolumeRangeMin = -0.1f;
    float m_VolumeRangeMax = 0.1f;
    int m_MaxPlayCount = -1;
    float m_MinDelay = 0.0f;
    float m_Delay = 0.0f;

    /// Playbacks of this event in progress through the playback engine; only Audio changes it.
    int PlayCount = 0;
    /// Real time since start of the most recent start request through the playback engine; infinitely far
    /// back before the first, so that a minimum delay never holds up a first play.
    float LastPlayTime = -std::numeric_limits<float>::infinity();

    void Awake() override;

    const std::string& LimitGroup() const { return m_LimitGroup; }
    void SetLimitGroup(std::string group) { m_LimitGroup = std::move(group); }
    /// The template source on this object, found or added first; it never plays by itself.
    Engine::AudioSource* AudioSource();
    int MaxPlayCount() const { return m_MaxPlayCount; }
    void SetMaxPlayCount(int count) { m_MaxPlayCount = std::max(count, -1); }
    float MinDelay() const { return m_MinDelay; }
    void SetMinDelay(float seconds) { m_MinDelay = std::max(seconds, 0.0f); }
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = std::max(seconds, 0.0f); }

    /// Clamps the settings and refreshes the template; run after settings are loaded or edited.
    virtual void OnValidate();
    /// The clip for one play; randomized kinds draw here and may give none.
    virtual std::shared_ptr<Engine::AudioClip> GetClip() = 0;
    /// 0 unless pitch randomisation is on; else a fresh draw between the range bounds.
    float GetRandomizedRelativePitch() const;
    float GetRandomizedRelativeVolume() const;
    /// Plays on a source the caller owns, outside the playback engine: no limits, counts or callbacks.
    /// Starts after the event's own delay.
    virtual void Play(Engine::AudioSource* source);
    /// As Play(source), but always starts after `delay` seconds.
    virtual void Play(Engine::AudioSource* source, float delay);

protected:
    /// A new event object (a persistent root, not saved) with its template source and a component of
    /// kind T; null and a logged error for an empty name. The caller owns the object.
    template <typename T> static T* Create(const std::string& name);
    /// Sets the template source's clip; the clip shown there is informative only.
    void SetTemplateClip(std::shared_ptr<Engine::AudioClip> clip);

private:
    void EnsureTemplate();
    /// Copies the template onto `source` and applies this play's clip and pitch and volume offsets.
    void SetUp(Engine::AudioSource* source);
    static Engine::GameObject* CreateEventObject(const std::string& name);
    Engine::Ref<Engine::AudioSource> mAudioSource;
};

template <typename T> T* AudioEvent::Create(const std::string& name) {
    Engine::GameObject* object = CreateEventObject(name);
    if (!object) return nullptr;
    return object->AddComponent<T>();
}

} // namespace Halverd::AudioSystem
