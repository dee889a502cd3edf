// Reads a mixer asset from JSON: groups (under Master unless a parent is named), exposed parameters and
// snapshots with per-group values.
//
//   {"name": "GameMixer",
//    "groups": [{"name": "Music"}, {"name": "SFX"}],
//    "exposed": [{"name": "MusicVolume", "group": "Music", "parameter": "volume"}],
//    "snapshots": [{"name": "Normal"},
//                  {"name": "MusicGameOver", "values": {"Music": {"volume": -12, "lowpass": 900}}}]}
//
// The first snapshot is where the mixer starts.
#pragma once
#include "engine/audio/AudioMixer.h"
#include <memory>
#include <string>
#include <string_view>

namespace Halverd::AudioSystem {

class AudioMixerReader {
public:
    /// Null with a logged error naming the file and the fault.
    static std::shared_ptr<Engine::AudioMixer> Read(std::string_view text, const std::string& fileName);
};

} // namespace Halverd::AudioSystem
