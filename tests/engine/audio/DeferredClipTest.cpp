// Clips whose samples are made on first read: known length up front, one production whichever thread
// reads, and the audio system asking for samples only where a mix is heard.
#include "AudioTestSupport.h"
#include "engine/audio/Synthesizer.h"
#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

using namespace Engine;
using namespace Testing;

namespace {

// Tests clips that hold a length and a producer function until someone needs the samples.
// CountedClip wraps Ramp in such a producer and counts its runs, so a test can tell whether, and
// how often, the samples were made. The first group reads clips directly, from one thread and from
// several. The playback tests then show who triggers production: a mix rendered into a buffer or a
// play on a real device does, while offline frames that nobody hears get by with the length alone.
std::vector<float> Ramp(size_t n) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(i % 97) / 97.0f - 0.5f;
    return s;
}

/// A deferred clip of `frames` mono frames of Ramp, counting how often it is produced.
std::shared_ptr<AudioClip> CountedClip(int64_t frames, std::atomic<int>& made, size_t produced = 0) {
    // made is captured by reference and must outlive the clip. A produced of 0 means exactly the
    // promised number of frames.
    return AudioClip::CreateDeferred("counted", frames, 1, RATE, [&made, frames, produced] {
        ++made;
        return Ramp(produced ? produced : static_cast<size_t>(frames));
    });
}

} // namespace

TEST(DeferredClip, LengthIsKnownBeforeAndSamplesAreMadeOnceOnFirstRead) {
    struct Case {
        const char* what;
        size_t produced;
    };
    for (const Case& c : {Case{"exact", 0}, Case{"too short, padded", 300}, Case{"too long, cut", 5000}}) {
        std::atomic<int> made{0};
        auto clip = CountedClip(1000, made, c.produced);
        // Asking for the length must not run the producer, which is why made is still checked
        // against 0 afterwards.
        EXPECT_EQ(clip->samples(), 1000) << c.what;
        EXPECT_NEAR(clip->length(), 1000.0f / RATE, 1e-9f) << c.what;
        EXPECT_FALSE(clip->loaded()) << c.what;
        EXPECT_EQ(made, 0) << c.what;
        ASSERT_EQ(clip->data().size(), 1000u) << c.what;
        EXPECT_TRUE(clip->loaded()) << c.what;
        // The part that came from the producer: 300 samples for the short case, 1000 for the other
        // two, where 5000 are cut.
        const std::vector<float> ramp = Ramp(std::min<size_t>(1000, c.produced ? c.produced : 1000));
        EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), clip->data().begin())) << c.what;
        // Padding is zeros. Ramp itself would give 29 / 97 - 0.5 at index 999, so a 0 there cannot
        // be produced data.
        if (c.produced && c.produced < 1000) {
            EXPECT_EQ(clip->data()[999], 0.0f) << c.what;
        }
        // The samples are there already, so an explicit load must not produce them again.
        clip->LoadAudioData();
        EXPECT_EQ(made, 1) << c.what;
    }
}

TEST(DeferredClip, ReadersOnSeveralThreadsShareOneProduction) {
    const nlohmann::json recipe = nlohmann::json::parse(
        R"({"sampleRate": 48000, "pattern": {"tempo": 120, "repeats": 12, "tracks": [
            {"hits": "x.x.X...", "instrument": {"wave": "saw", "note": "A2", "duration": 0.2}},
            {"hits": "..x...x.", "instrument": {"wave": "noise", "duration": 0.05}}]}})");
    auto lazy = Synthesizer::RenderWhenRead(recipe, "loop");
    const auto eager = Synthesizer::Render(recipe, "loop");
    ASSERT_TRUE(lazy && eager);
    EXPECT_EQ(lazy->samples(), eager->samples());
    EXPECT_EQ(lazy->frequency(), eager->frequency());
    EXPECT_FALSE(lazy->loaded());
    // Sized before the threads start: each one writes its own element, and the vector must not
    // reallocate under them.
    std::vector<const float*> seen(4);
    std::vector<std::thread> readers;
    for (size_t t = 0; t < seen.size(); ++t)
        readers.emplace_back([&, t] { seen[t] = lazy->data().data(); });
    for (std::thread& r : readers)
        r.join();
    // Equal pointers mean that the readers got one shared buffer, not equal copies.
    for (const float* p : seen)
        EXPECT_EQ(p, seen[0]);
    // Exact equality, noise track included, so rendering a recipe has to be repeatable.
    EXPECT_EQ(lazy->data(), eager->data());
}

class DeferredClipPlayback : public AudioTest {};

TEST_F(DeferredClipPlayback, AnUnheardVoiceEndsOnTimeWithoutItsSamples) {
    std::atomic<int> made{0};
    AudioSource* lazy = MakeSource(CountedClip(RATE / 4, made));
    AudioSource* ready = MakeSource(ConstantClip(RATE / 4));
    lazy->Play();
    ready->Play();
    int frames = 0;
    // 12000 frames at 800 per step are about 15 steps; the limit of 60 ends the loop if the voice
    // never stops. The check inside catches the lazy voice ending early, the one after the loop
    // catches it ending late.
    while (ready->isPlaying() && frames < 60) {
        EXPECT_TRUE(lazy->isPlaying());
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(lazy->isPlaying()) << "it ends on the frame the loaded clip does";
    EXPECT_EQ(made, 0);
}

TEST_F(DeferredClipPlayback, AMixThatIsHeardGetsTheSamplesOfVoicesAlreadyPlaying) {
    // The same clip twice, made late and loaded from the start: the heard mix must not tell them apart,
    // also for a voice that began before anyone listened.
    std::atomic<int> made{0};
    const int frames = RATE / 2;
    auto heard = [&](std::shared_ptr<AudioClip> clip) {
        AudioSource* s = MakeSource(std::move(clip));
        s->pitch = 0.75f; // between samples, so both interpolation taps are read
        s->Play();
        // Three unheard frames move the voice 2400 * 0.75 = 1800 clip frames on, so the samples
        // are first needed in the middle of the clip.
        Step(3);
        std::vector<float> out = Render(RATE / 5);
        // Stopped and stepped so that the first voice is gone before the second run is rendered.
        s->Stop();
        Step();
        return out;
    };
    const std::vector<float> late = heard(CountedClip(frames, made));
    EXPECT_EQ(made, 1);
    const std::vector<float> loaded = heard(AudioClip::Create("ready", Ramp(frames), 1, RATE));
    // Guards the comparison below, which two silent buffers would pass as well.
    EXPECT_GT(Rms(loaded, 0), 0.1f);
    EXPECT_EQ(late, loaded);
}

TEST(DeferredClipDevice, ADeviceVoiceHasItsSamplesBeforeTheAudioThreadReads) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime runtime;
    runtime.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Config{AudioSystem::Backend::Device}));
    ASSERT_TRUE(runtime.FindSystem<AudioSystem>()->usingDevice());
    std::atomic<int> made{0};
    auto prepared = CountedClip(RATE / 10, made);
    // A static call whose effect depends on the running backend: here it makes the samples at
    // once, while offline it leaves them unmade.
    AudioSystem::PrepareToPlay(*prepared);
    EXPECT_TRUE(prepared->loaded()) << "prepared ahead of its play when a device will hear it";
    auto played = CountedClip(RATE / 10, made);
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = played;
    s->Play();
    EXPECT_TRUE(played->loaded());
    // Both clips share the counter: one run for the prepared clip and one for the played clip.
    EXPECT_EQ(made, 2);
}

TEST_F(DeferredClipPlayback, OfflinePreparationLeavesTheSamplesUnmade) {
    std::atomic<int> made{0};
    auto clip = CountedClip(100, made);
    AudioSystem::PrepareToPlay(*clip);
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(made, 0);
}
