// Volumes as linear gains in stored settings, and as dB on the mixer.
#include "persistence/Settings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/ComfortSettings.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Plonkett::Core {

Engine::Ref<Settings> Settings::sInstance;
std::function<void()> Settings::StoreLanguage;

float Settings::LinearToDecibels(float gain) {
    return 20.0f * std::log10(gain);
}

void Settings::Start() {
    if (sInstance && sInstance.get() != this) {
        mDuplicate = true;
        Destroy(this);
        return;
    }
    sInstance = this;
    SetVolumeMusic(Engine::PlayerPrefs::GetFloat(MUSIC_KEY, DEFAULT_VOLUME));
    SetVolumeSFX(Engine::PlayerPrefs::GetFloat(SFX_KEY, DEFAULT_VOLUME));
    ComfortSettings::Init();
}

void Settings::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

void Settings::Drive(const char* parameter, float gain) const {
    if (m_MainAudioMixer) m_MainAudioMixer->SetFloat(parameter, LinearToDecibels(gain));
}

void Settings::SetVolumeMusic(float value) {
    // NaN compares false both ways; it becomes the floor like any other unusable value.
    mVolumeMusic = std::isnan(value) ? MIN_VOLUME : std::clamp(value, MIN_VOLUME, 1.0f);
    Drive(MUSIC_PARAMETER, mVolumeMusic);
    Engine::Log::Debug(fmt::format("Quaxo VolumeMusic {0}", mVolumeMusic));
}

void Settings::SetVolumeSFX(float value) {
    mVolumeSFX = std::isnan(value) ? MIN_VOLUME : std::clamp(value, MIN_VOLUME, 1.0f);
    Drive(SFX_PARAMETER, mVolumeSFX);
}

void Settings::SetTempMute(bool muted) {
    Drive(MUSIC_PARAMETER, muted ? TEMP_MUTE_VOLUME : mVolumeMusic);
    Drive(SFX_PARAMETER, muted ? TEMP_MUTE_VOLUME : mVolumeSFX);
    float readBack = 0.0f;
    if (m_MainAudioMixer) m_MainAudioMixer->GetFloat(MUSIC_PARAMETER, readBack);
    Engine::Log::Debug(fmt::format("Quaxo SetTempMute {0} {1}", muted ? "True" : "False", readBack));
}

void Settings::OnApplicationFocus(bool hasFocus) {
    // Only the started instance stores; a duplicate or a not yet started copy has nothing to say.
    if (hasFocus || sInstance.get() != this) return;
    Write();
    Engine::PlayerPrefs::Save();
}

void Settings::Write() const {
    Engine::PlayerPrefs::SetFloat(MUSIC_KEY, mVolumeMusic);
    Engine::PlayerPrefs::SetFloat(SFX_KEY, mVolumeSFX);
    if (StoreLanguage) StoreLanguage();
}

} // namespace Plonkett::Core
