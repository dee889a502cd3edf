// Loading and unloading of a loader's banks.
#include "audio/AudioEventBankLoader.h"
#include "audio/Audio.h"

namespace Halverd::AudioSystem {

void AudioEventBankLoader::Awake() {
    for (auto& bank : m_EventBanks) {
        Audio::LoadEventBank(bank.get());
        // Remembered separately, so that OnDestroy unloads what was really loaded even if
        // m_EventBanks has been edited since.
        mLoadedBanks.push_back(bank);
    }
}

void AudioEventBankLoader::OnDestroy() {
    if (!m_UnloadOnDestroy) return;
    for (auto& bank : mLoadedBanks)
        Audio::UnloadEventBank(bank.get());
    mLoadedBanks.clear();
}

} // namespace Halverd::AudioSystem
