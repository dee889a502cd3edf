// Cost of the audio-event playback engine in steady state: frames in which pooled playbacks keep
// starting, finishing and calling back, and play/stop pairs on their own. "allocs/frame" and
// "allocs/play" count heap allocations once the pool and the node list are warm (should be 0).
#include "audio/Audio.h"
#include "audio/events/RandomizedAudioEvent.h"
#include "audio/events/SingleAudioEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "support/MeasureFrames.h"
#include <benchmark/benchmark.h>

namespace {

using Halverd::AudioSystem::Audio;
using Halverd::AudioSystem::Events::RandomizedAudioEvent;
using Halverd::AudioSystem::Events::SingleAudioEvent;
constexpr int RATE = 48000;

std::shared_ptr<Engine::AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * RATE), 0.25f);
    return Engine::AudioClip::Create("tone", std::move(samples), 1, RATE);
}

/// A runtime with the offline output and a manager holding the game's default pool of 32 sources.
struct Rig {
    Engine::Runtime runtime{Engine::Runtime::Config{1.0f / 60.0f, 1u, true}};
    Audio* manager = nullptr;
    SingleAudioEvent* hit = nullptr;
    RandomizedAudioEvent* pick = nullptr;
    std::shared_ptr<Engine::AudioClip> clip = Tone(0.03f);
    int callbacks = 0;

    Rig() {
        runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
            Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline, RATE, 512, false}));
        Engine::BuildScope scope;
        manager = Engine::GameObject::Create("Audio")->AddComponent<Audio>();
        manager->m_LimitGroups = {{"Hits", 8, 0.0f}};
        manager->OnAfterDeserialize();
        hit = SingleAudioEvent::Create("Hit", Tone(0.05f));
        hit->SetLimitGroup("Hits");
        hit->m_RandomizePitch = true;
        pick = RandomizedAudioEvent::Create("Pick", {Tone(0.04f), Tone(0.06f), nullptr});
        pick->m_RandomizeVolume = true;
    }
};

void OnDone(int* counter) {
    ++*counter;
}

void BM_AudioEvents_PlaysStartingAndFinishingEveryFrame(benchmark::State& state) {
    Rig rig;
    // Each frame starts three playbacks (an event, a randomized pick, a clip with a callback) that end a
    // few frames later, so the pool and the list cycle continuously.
    struct Player : Engine::Component {
        Rig* rig = nullptr;
        void Update() override {
            Audio::Play2D(rig->hit);
            Audio::PlayAt(rig->pick, Engine::Vector3{1, 0, 0});
            Audio::Play2D(rig->clip, 0.5f,
                          [counter = &rig->callbacks](Engine::AudioSource*) { OnDone(counter); });
        }
    };
    Engine::GameObject::Create("Player")->AddComponent<Player>()->rig = &rig;
    Bench::MeasureFrames(state, rig.runtime, 120);
    state.counters["playing"] = rig.manager->PlayingCount();
    state.counters["pool"] = rig.manager->SourcePool()->Capacity();
}

void BM_AudioEvents_PlayAndStop(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 60; ++i)
        rig.runtime.Step();
    const long long before = Bench::Allocations();
    long long plays = 0;
    for (auto _ : state) {
        Engine::AudioSource* source = Audio::Play2D(rig.hit);
        Audio::Stop(source, true);
        // Stopped voices are released once the output has rendered past them.
        if (++plays % 32 == 0) rig.runtime.Step();
    }
    state.counters["allocs/play"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(plays ? plays : 1);
}

} // namespace

BENCHMARK(BM_AudioEvents_PlaysStartingAndFinishingEveryFrame);
BENCHMARK(BM_AudioEvents_PlayAndStop);
BENCHMARK_MAIN();
