// The music and sound-effect volumes: linear gains stored under "volume_music" / "volume_sfx", driven
// onto the mixer's exposed "MusicVolume" / "SFXVolume" in dB, and written at every loss of focus.
// One instance per process, on an object kept across scene loads.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <functional>
#include <memory>

namespace Engine {
class AudioMixer;
}

namespace Plonkett::Core {

class Settings : public Engine::Component {
public:
    static constexpr float MIN_VOLUME = 0.000001f;
    static constexpr float DEFAULT_VOLUME = 0.5f;
    /// Gain used while muted for an advert (-100 dB).
    static constexpr float TEMP_MUTE_VOLUME = 0.00001f;
    static constexpr const char* MUSIC_KEY = "volume_music";
    static constexpr const char* SFX_KEY = "volume_sfx";
    static constexpr const char* MUSIC_PARAMETER = "MusicVolume";
    static constexpr const char* SFX_PARAMETER = "SFXVolume";

    /// Set when the component starts; null before and after it is destroyed.
    static Settings* Instance() { return sInstance.get(); }

    /// The mixer whose exposed volumes are driven; set in the scene. Shared with the audio system.
    std::shared_ptr<Engine::AudioMixer> m_MainAudioMixer;

    float VolumeMusic() const { return mVolumeMusic; }
    float VolumeSFX() const { return mVolumeSFX; }
    /// Clamps to [0.000001, 1], stores it and sets "MusicVolume" to 20·log10(value) dB.
    void SetVolumeMusic(float value);
    void SetVolumeSFX(float value);
    /// Silences both groups (-100 dB) or restores the stored volumes; the stored volumes stay.
    void SetTempMute(bool muted);

    /// 20·log10 of the gain: 1 → 0 dB, 0.5 → about -6 dB, 0.000001 → -120 dB.
    static float LinearToDecibels(float gain);

    /// Called at each loss of focus to store the current language; the localization system sets it.
    static std::function<void()> StoreLanguage;

    /// Stores both volumes and the language, without committing the store.
    void Write() const;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void Drive(const char* parameter, float gain) const;

    static Engine::Ref<Settings> sInstance;
    float mVolumeMusic = DEFAULT_VOLUME;
    float mVolumeSFX = DEFAULT_VOLUME;
    bool mDuplicate = false;
};

} // namespace Plonkett::Core
