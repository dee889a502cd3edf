// Mixer descriptions: every kind of fault refuses the mixer with a line naming the file, and never
// escapes as an exception or converts an out-of-range number.
#include "audio/AudioMixerReader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include <gtest/gtest.h>

using Halverd::AudioSystem::AudioMixerReader;

TEST(AudioMixerReader, FaultsRefuseTheMixerWithTheFileName) {
    const char* cases[] = {
        R"({"groups": [{"name": 3}]})",
        R"({"groups": [{"name": "A", "parent": "Nowhere"}]})",
        R"({"exposed": [{"name": "V", "group": "Master", "parameter": "gain"}]})",
        R"({"snapshots": [{"name": "S", "values": {"Master": {"volume": 1e300}}}]})",
        R"({"snapshots": [{"name": "S", "values": {"Master": {"volume": "loud"}}}]})",
        R"({"snapshots": [{"name": "S", "values": {"Master": 4}}]})",
        R"({"snapshots": [{"values": {}}]})",
        R"({"groups": 7})",
        R"([1])",
        R"({"name": 5})", // found by fuzzing: a name that is not text escaped as an exception
    };
    for (const char* text : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(AudioMixerReader::Read(text, "bad.json"), nullptr) << text;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Audio mixer 'bad.json'"), 1) << text;
    }
    auto good = AudioMixerReader::Read(
        R"({"snapshots": [{"name": "S", "values": {"Master": {"volume": -6}}}]})", "good.json");
    ASSERT_NE(good, nullptr);
    EXPECT_NE(good->FindSnapshot("S"), nullptr);
}
