// Building the game's audio rig from its configuration resource.
#include "audio/GameAudio.h"
#include "audio/Audio.h"
#include "audio/AudioBankReader.h"
#include "audio/AudioEventBankLoader.h"
#include "audio/AudioMixerReader.h"
#include "engine/base/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneManager.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Plonkett {

using Halverd::AudioSystem::Audio;
using nlohmann::json;

namespace {
// Builds the audio rig from a JSON configuration and gives the game access to its mixer and music.
// Build loads the mixer first, then the banks that are read against it, and then puts the rig, the
// manager and the bank loader on one object within a build scope. The rig registers itself here in
// Awake and withdraws in OnDestroy; snapshot lookups and transitions go through the mixer it
// holds.
Engine::Ref<GameAudio> sInstance;

// Null both when the resource is not found and when the reader rejects it; an error is logged
// either way, so Build carries on without a mixer.
std::shared_ptr<Engine::AudioMixer> LoadMixer(const std::string& path) {
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Log::Error(fmt::format("Audio mixer '{}' was not found", path));
        return nullptr;
    }
    return Halverd::AudioSystem::AudioMixerReader::Read(*text, path);
}

// The mixer may be null, in which case each default snapshot listed is logged and skipped. Wrongly
// typed values throw to the caller, leaving the settings applied before them in place.
void ConfigureManager(const json& config, Audio& audio, const Engine::AudioMixer* mixer) {
    const json pool = config.value("pool", json::object());
    // The manager's current values serve as fallbacks, so a missing "pool" or key changes nothing.
    audio.m_DefaultPoolCapacity = pool.value("capacity", audio.m_DefaultPoolCapacity);
    audio.m_DefaultPoolGrowSize = pool.value("growSize", audio.m_DefaultPoolGrowSize);
    for (const json& g : config.value("limitGroups", json::array())) {
        Audio::LimitGroup group;
        group.Name = g.value("name", std::string());
        group.MaxPlayCount = g.value("maxPlayCount", -1);
        group.MinDelay = g.value("minDelay", 0.0f);
        audio.m_LimitGroups.push_back(group);
    }
    for (const json& d : config.value("defaultSnapshots", json::array())) {
        Engine::AudioMixerGroup* group = mixer ? mixer->FindGroup(d.value("group", std::string())) : nullptr;
        Engine::AudioMixerSnapshot* snapshot =
            mixer ? mixer->FindSnapshot(d.value("snapshot", std::string())) : nullptr;
        if (group && snapshot)
            audio.m_DefaultSnapshots.push_back({group, snapshot});
        else
            Engine::Log::Error(
                fmt::format("Audio configuration: default snapshot {} names no group or snapshot", d.dump()));
    }
    // The fields were filled by code, so the settings hook is called by hand, after the last of
    // them.
    audio.OnAfterDeserialize();
}
} // namespace

GameAudio* GameAudio::Instance() {
    return sInstance.get();
}

void GameAudio::Awake() {
    // The first rig to wake stays the instance; a second one does not replace it.
    if (!sInstance) sInstance = this;
}

void GameAudio::OnDestroy() {
    // Destroying a rig that was never the instance must leave the registered one in place.
    if (sInstance.get() == this) sInstance.Reset();
}

Engine::GameObject* GameAudio::Build(const std::string& configPath) {
    auto text = Engine::Resources::LoadText(configPath);
    json config = text ? json::parse(*text, nullptr, false) : json();
    // One test covers three failures: a missing resource leaves a null value, bad syntax a
    // discarded one, and other JSON is simply not an object.
    if (!config.is_object()) {
        Engine::Log::Error(
            fmt::format("Audio configuration '{}' is missing or not a JSON object", configPath));
        return nullptr;
    }
    std::shared_ptr<Engine::AudioMixer> mixer;
    std::vector<std::shared_ptr<Halverd::AudioSystem::AudioEventBank>> banks;
    try {
        mixer = LoadMixer(config.value("mixer", std::string()));
        // A bank that fails to load comes back null and is skipped. A path that is not a string
        // throws and ends the loop, but the banks already loaded are kept.
        for (const json& path : config.value("banks", json::array()))
            if (auto bank = Halverd::AudioSystem::AudioBankReader::Load(path.get<std::string>(), mixer.get()))
                banks.push_back(std::move(bank));
    } catch (const json::exception& error) {
        Engine::Log::Error(
            fmt::format("Audio configuration '{}' is not valid: {}", configPath, error.what()));
    }

    Engine::GameObject* object = nullptr;
    {
        // Settings go in before Awake, as scene data would.
        Engine::BuildScope scope;
        object = Engine::GameObject::Create("Audio");
        auto* rig = object->AddComponent<GameAudio>();
        // The rig's share keeps the mixer alive after this function returns; the banks and the
        // manager's setup were handed only a raw pointer.
        rig->mMixer = mixer;
        auto* audio = object->AddComponent<Audio>();
        // Caught here so that a bad setting does not stop the bank loader below from being added.
        try {
            ConfigureManager(config, *audio, mixer.get());
        } catch (const json::exception& error) {
            Engine::Log::Error(
                fmt::format("Audio configuration '{}' is not valid: {}", configPath, error.what()));
        }
        object->AddComponent<Halverd::AudioSystem::AudioEventBankLoader>()->m_EventBanks = std::move(banks);
    }
    return object;
}

// Null also when the rig was built without a mixer, so TransitionTo then returns false and starts
// no blend.
Engine::AudioMixerSnapshot* GameAudio::Snapshot(std::string_view name) const {
    return mMixer ? mMixer->FindSnapshot(name) : nullptr;
}

bool GameAudio::TransitionTo(std::string_view snapshot, float seconds) {
    Engine::AudioMixerSnapshot* target = Snapshot(snapshot);
    if (!target) return false;
    target->TransitionTo(seconds);
    return true;
}

Halverd::AudioSystem::AudioEventEmitter* GameAudio::AddMusicEmitter(Engine::GameObject* object,
                                                                    std::string_view path) {
    auto* emitter = object->AddComponent<Halverd::AudioSystem::AudioEventEmitter>();
    // The event is looked up once, now, so its bank must already be registered when this is
    // called.
    emitter->m_Event = Audio::GetEvent(path);
    emitter->m_Loop = true;
    emitter->m_PlayOnAwake = true;
    // On a live object the emitter woke before it had its event; inside a scene build it wakes later.
    if (emitter->isActiveAndEnabled()) emitter->Play();
    return emitter;
}

} // namespace Plonkett
