// Reads an event bank from JSON: the bank name and a list of events, each with its kind, clips (synth
// recipes, sound files under the assets folder, or null for a silent pick), template source settings
// (mixer group by name, volume, pitch, loop, spatial settings), limits, ranges and delays.
//
//   {"name": "StandardEventBank", "events": [
//     {"name": "BtnClick", "kind": "single", "clip": {recipe}, "source": {"group": "SFX", "volume": 0.8},
//      "limitGroup": "UI", "randomizePitch": true, "pitchRange": [-0.05, 0.05], "maxPlayCount": 4,
//      "minDelay": 0.03, "delay": 0},
//     {"name": "TouchSideRandom", "kind": "randomized", "playbackChance": 1, "clips": [{…}, {…}]}]}
//
// A bad event is reported with the file and event name and skipped; the rest of the bank loads.
#pragma once
#include "audio/AudioEventBank.h"
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioMixer;
}

namespace Halverd::AudioSystem {

class AudioBankReader {
public:
    /// Builds the bank from JSON text; `fileName` names the source in errors. Mixer groups are looked up
    /// in `mixer` (null: a named group is an error). Null with a logged error when the text is no bank.
    static std::shared_ptr<AudioEventBank> Read(std::string_view text, const std::string& fileName,
                                                const Engine::AudioMixer* mixer);
    /// Reads a bank resource ("audio/StandardEventBank" → assets/audio/StandardEventBank.json).
    static std::shared_ptr<AudioEventBank> Load(const std::string& resourcePath,
                                                const Engine::AudioMixer* mixer);
};

} // namespace Halverd::AudioSystem
