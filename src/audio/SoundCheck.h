// Listening to and measuring single audio events outside the game: play one through the real device,
// or render one offline through the game's mixer into a WAV file, with its length and peak level.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Plonkett {

class SoundCheck {
public:
    /// Level figures of interleaved stereo samples.
    struct Levels {
        float seconds = 0.0f;
        /// Largest absolute sample.
        float peak = 0.0f;
        float rms = 0.0f;
        /// Seconds from the start to the first sample above -40 dBFS (-1 when none is).
        float onset = -1.0f;
    };
    static Levels Measure(const std::vector<float>& stereo, int sampleRate);

    /// Renders the event at `path` (as registered by the game's audio rig) into stereo samples at the
    /// output rate; a looping event is rendered once through, or for `loopSeconds` if longer. False when the
    /// path is unknown or the event yields nothing. Needs a current runtime with an offline, capturing audio
    /// system.
    static bool Render(std::string_view path, float loopSeconds, std::vector<float>& stereo);
    /// Writes 16-bit stereo PCM; false when the file cannot be written.
    static bool WriteWav(const std::string& file, const std::vector<float>& stereo, int sampleRate);

    /// `plonkett --render-sound PATH FILE.wav`: renders offline, writes the file, prints the figures.
    /// Returns the process exit code.
    static int RunRender(const std::string& path, const std::string& file, const std::string& assetsDir);
    /// `plonkett --play-sound PATH`: plays through the audio device until the sound ends.
    static int RunPlay(const std::string& path, const std::string& assetsDir);
};

} // namespace Plonkett
