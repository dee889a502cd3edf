// Scene component that loads its banks into the playback engine when it is created and (by default)
// unloads them when it is destroyed, so that the banks are registered exactly for its lifetime.
#pragma once
#include "audio/AudioEventBank.h"
#include "engine/scene/Component.h"
#include <memory>
#include <vector>

namespace Halverd::AudioSystem {

class AudioEventBankLoader : public Engine::Component {
public:
    /// Banks to load on Awake, in order; the loader shares their ownership.
    std::vector<std::shared_ptr<AudioEventBank>> m_EventBanks;
    bool m_UnloadOnDestroy = true;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<std::shared_ptr<AudioEventBank>>& LoadedBanks() const { return mLoadedBanks; }

private:
    std::vector<std::shared_ptr<AudioEventBank>> mLoadedBanks;
};

} // namespace Halverd::AudioSystem
