// What a replay holds: the seeds and clocks a round's visit began with, the seeds of its rounds, and the
// frames of the visit (frame time, time scale and the two touch zones as the round controller read them),
// with the coding that packs the frames into a few bits each.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plonkett::Replay {

/// Paddle heights are kept in these steps of a world unit: the field is ten units high, so a step is
/// under half a pixel of a 1080-pixel-high screen.
inline constexpr int HEIGHT_STEPS_PER_UNIT = 256;
/// Largest paddle height, in steps either way, and largest frame time, in frame ticks, a tape holds.
inline constexpr int32_t MAX_HEIGHT_STEPS = 64 * HEIGHT_STEPS_PER_UNIT;
inline constexpr uint32_t MAX_FRAME_TICKS = 60u * 12000u;
/// Most frames a tape holds: about twelve hours at 60 frames a second.
inline constexpr uint32_t MAX_FRAMES = 2'600'000;
/// Most rounds one visit of a level holds on tape.
inline constexpr uint32_t MAX_ROUNDS = 4096;

/// A world height in whole steps; the controller moves the paddle to exactly this height.
float QuantizeHeight(float worldY);
int32_t HeightSteps(float quantizedY);
float HeightFromSteps(int32_t steps);

struct TapeFrame {
    /// Unscaled frame time in frame ticks (Engine::Runtime::FRAME_TICKS_PER_SECOND).
    uint32_t ticks = 0;
    /// The time scale the frame ran with.
    float timeScale = 1.0f;
    /// Bit 0: left zone held, bit 1: right zone held.
    uint8_t held = 0;
    /// Height of each held zone in steps (0 while free).
    int32_t height[2] = {0, 0};
    bool operator==(const TapeFrame&) const = default;
};

/// A round started (or continued) on this frame with this seed.
struct RoundStart {
    uint32_t frame = 0;
    uint32_t seed = 0;
    bool continued = false;
    bool operator==(const RoundStart&) const = default;
};

/// The player paused play (a key, the back key, the game losing focus) on this frame: at its start
/// (focus) or during its frame updates (keys).
struct PlayPause {
    uint32_t frame = 0;
    bool atFrameStart = false;
    bool operator==(const PlayPause&) const = default;
};

/// The numbers a round ended with.
struct RoundSummary {
    int32_t points = 0;
    int32_t paddleHits = 0;
    int32_t obstaclesFaced = 0;
    int32_t obstaclesPassed = 0;
    int32_t livesUsed = 0;
    int32_t versusLeft = 0;
    int32_t versusRight = 0;
    bool operator==(const RoundSummary&) const = default;
};

/// Everything the game needs to play a visit of a level again.
struct Tape {
    std::string build;
    /// The level's GameLevelId name ("Pinball").
    std::string level;
    /// GameMode value: 1 single player, 2 left versus right.
    uint8_t mode = 1;
    /// Unix seconds at which the round ended.
    int64_t recordedAt = 0;
    /// The generator's seed when the visit began.
    uint32_t visitSeed = 0;
    /// Clocks when the visit began: game time and the fixed clock are restored by the replay, the real
    /// clock is only noted.
    double gameTime = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double fixedAccumulator = 0.0;
    /// Stored values the round reads: obstacles until the next extra-life obstacle, and the remote
    /// range it draws that count from.
    int32_t nextExtraLife = 0;
    int32_t extraLifeMin = 10;
    int32_t extraLifeMax = 30;
    std::vector<RoundStart> rounds;
    std::vector<PlayPause> pauses;
    std::vector<TapeFrame> frames;
    /// The last round's numbers at its end.
    RoundSummary summary;
    bool operator==(const Tape&) const = default;
};

/// Packs the frames: per frame, changes only, each as a small variable-length code.
std::string EncodeFrames(const std::vector<TapeFrame>& frames);
/// Unpacks `count` frames; an error text when the bytes do not hold them exactly.
std::optional<std::string> DecodeFrames(std::string_view bytes, uint32_t count, std::vector<TapeFrame>& out);

} // namespace Plonkett::Replay
