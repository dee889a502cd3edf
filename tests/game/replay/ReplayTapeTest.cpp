// The replay's frame coding and file: what goes in comes out, the coding is small where play is steady,
// and every damaged or hostile file is refused with a clear reason.
#include "replay/ReplayTape.h"
#include "engine/core/FrameTimeSnap.h"
#include "engine/core/Runtime.h"
#include "replay/BitStream.h"
#include "replay/ReplayFile.h"
#include <gtest/gtest.h>
#include <random>

using namespace Plonkett::Replay;

namespace {

TapeFrame Held(uint32_t ticks, int32_t left, int32_t right, uint8_t held = 3, float scale = 1.0f) {
    return {ticks, scale, held, {held & 1 ? left : 0, held & 2 ? right : 0}};
}

// A minute of frames: a 59.94 Hz display read by a clock a little off (through the runtime's own
// snapping), fingers that move, stop, lift and come back, a pause.
std::vector<TapeFrame> Minute(uint32_t seed) {
    std::mt19937 dice(seed);
    std::uniform_real_distribution<double> noise(-0.0004, 0.0004);
    Engine::FrameTimeSnap snap;
    double clock = 0.0;
    std::vector<TapeFrame> frames;
    int32_t left = 0, right = 0, speedL = 0, speedR = 0;
    for (int i = 0; i < 3600; ++i) {
        const double shown = (i + 1) / 59.94 + noise(dice);
        const auto ticks = static_cast<uint32_t>(std::lround(static_cast<double>(snap.Next(shown - clock)) *
                                                             Engine::FrameTimeSnap::TICKS_PER_SECOND));
        clock = shown;
        if (i % 40 == 0)
            speedL = static_cast<int>(dice() % 61) - 30, speedR = static_cast<int>(dice() % 61) - 30;
        left = std::clamp(left + speedL, -5000, 5000);
        right = std::clamp(right + speedR, -5000, 5000);
        const uint8_t held = (i / 600) % 3 == 2 ? 1 : 3;
        frames.push_back(Held(ticks, left, right, held, i > 3000 && i < 3100 ? 0.0f : 1.0f));
    }
    return frames;
}

Tape SmallTape() {
    Tape t;
    t.build = PLONKETT_VERSION;
    t.level = "Pinball";
    t.mode = 1;
    t.recordedAt = 1'800'000'000;
    t.visitSeed = 0xDEADBEEF;
    t.gameTime = 12.5;
    t.fixedTime = 12.48;
    t.unscaledTime = 13.0;
    t.fixedAccumulator = 0.013;
    t.nextExtraLife = 17;
    t.extraLifeMin = 30;
    t.extraLifeMax = 50;
    t.rounds = {{1, 77, false}, {90, 78, true}};
    for (uint32_t i = 0; i < 120; ++i)
        t.frames.push_back(Held(200, static_cast<int32_t>(i) * 3, -static_cast<int32_t>(i), i < 60 ? 3 : 1));
    t.summary = {330, 6, 2, 1, 1, 0, 0};
    return t;
}

} // namespace

TEST(ReplayTape, FramesComeBackExactly) {
    const std::vector<std::vector<TapeFrame>> cases = {
        {},
        {Held(200, 0, 0, 0)},
        {Held(0, 1, 1), Held(MAX_FRAME_TICKS, -MAX_HEIGHT_STEPS, MAX_HEIGHT_STEPS)},
        {Held(200, 5, 5, 1), Held(200, 5, 5, 2), Held(200, 9, 9, 0), Held(200, 9, -9, 3)},
        {Held(200, 0, 0, 3, 0.0f), Held(200, 0, 0, 3, 0.5f), Held(200, 0, 0, 3, 1.0f)},
        Minute(1),
        Minute(2),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<TapeFrame> back;
        const std::string bytes = EncodeFrames(cases[i]);
        EXPECT_EQ(DecodeFrames(bytes, static_cast<uint32_t>(cases[i].size()), back), std::nullopt)
            << "case " << i;
        EXPECT_EQ(back, cases[i]) << "case " << i;
    }
}

TEST(ReplayTape, SteadyPlayCostsAFewBitsAFrame) {
    // Ten minutes of a headless frame time with both zones still: runs of unchanged frames.
    std::vector<TapeFrame> still(36000, Held(200, 100, -100));
    EXPECT_LT(EncodeFrames(still).size(), 16u);
    // A real display's clock and fingers that keep moving and turning: well under a byte a frame.
    const std::vector<TapeFrame> moving = Minute(3);
    EXPECT_LT(EncodeFrames(moving).size(), moving.size() / 4);
}

TEST(ReplayTape, HeightsAreWholeStepsThatSurviveTheTrip) {
    for (float y : {0.0f, 1.0f / 3.0f, -4.6f, 4.59999f, 1e-7f, -63.9f}) {
        const float q = QuantizeHeight(y);
        EXPECT_NEAR(q, y, 0.5f / HEIGHT_STEPS_PER_UNIT);
        EXPECT_EQ(HeightFromSteps(HeightSteps(q)), q) << y;
    }
    EXPECT_EQ(HeightSteps(1e9f), MAX_HEIGHT_STEPS);
    EXPECT_EQ(HeightSteps(std::nanf("")), 0);
}

TEST(ReplayTape, AHeadlessFrameTimeIsWholeTicks) {
    // The recorder takes a frame time back from its ticks; a 60 Hz frame must survive that exactly.
    const float tick = static_cast<float>(Engine::Runtime::FRAME_TICKS_PER_SECOND);
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 120.0f, 0.25f})
        EXPECT_EQ(static_cast<float>(std::lround(dt * tick)) / tick, dt) << dt;
}

TEST(ReplayTape, BitCodesRoundTripAndRefuseOverlongCodes) {
    BitWriter w;
    const std::vector<int64_t> values = {0, 1, -1, 2, -2, 1000, -1000, int64_t{1} << 38, -(int64_t{1} << 38)};
    for (int64_t v : values)
        w.Signed(v);
    const std::string bytes = w.Finish();
    BitReader r(bytes);
    for (int64_t v : values)
        EXPECT_EQ(r.Signed(), v);
    EXPECT_TRUE(r.AtEnd());
    const std::string zeros(8, '\0');
    BitReader overlong(zeros);
    EXPECT_EQ(overlong.Unsigned(), std::nullopt);
}

TEST(ReplayFile, ATapeComesBackWhole) {
    const Tape t = SmallTape();
    const ReplayFile::Result r = ReplayFile::Read(ReplayFile::Write(t));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.tape, t);
}

TEST(ReplayFile, EveryCutAndEveryFlippedByteIsRefused) {
    const std::string good = ReplayFile::Write(SmallTape());
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(ReplayFile::Read(std::string_view(good).substr(0, n)).ok()) << "cut to " << n;
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        EXPECT_FALSE(ReplayFile::Read(bad).ok()) << "byte " << i;
    }
    EXPECT_FALSE(ReplayFile::Read(good + "x").ok());
}

namespace {
// A file whose checksum is right but whose contents are not: what a hostile file looks like.
std::string Resealed(std::string bytes) {
    const uint32_t crc = Crc32(std::string_view(bytes).substr(14));
    for (int i = 0; i < 4; ++i)
        bytes[10 + i] = static_cast<char>((crc >> (8 * i)) & 0xFFu);
    return bytes;
}
} // namespace

TEST(ReplayFile, HostileContentsAreClearErrors) {
    struct Case {
        const char* what;
        std::function<void(Tape&)> spoil;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no rounds", [](Tape& t) { t.rounds.clear(); }, "count of rounds"},
        {"rounds out of order",
         [](Tape& t) {
             t.rounds = {{50, 1, false}, {10, 2, false}};
         },
         "out of order"},
        {"round after the end",
         [](Tape& t) {
             t.rounds = {{500, 1, false}};
         },
         "after its last frame"},
        {"unknown mode", [](Tape& t) { t.mode = 7; }, "game mode"},
        {"negative clock", [](Tape& t) { t.gameTime = -1.0; }, "clock"},
        {"endless clock", [](Tape& t) { t.fixedAccumulator = INFINITY; }, "clock"},
        {"control characters", [](Tape& t) { t.level = "Pin\nball"; }, "characters"},
        {"bad time scale", [](Tape& t) { t.frames[3].timeScale = -2.0f; }, "time scale"},
    };
    for (const Case& c : cases) {
        Tape t = SmallTape();
        c.spoil(t);
        const ReplayFile::Result r = ReplayFile::Read(ReplayFile::Write(t));
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
    std::string wrongVersion = ReplayFile::Write(SmallTape());
    wrongVersion[8] = 9;
    EXPECT_NE(ReplayFile::Read(wrongVersion).error.find("format 9"), std::string::npos);
    EXPECT_EQ(ReplayFile::Read("PLONKETT").error, "not a replay file");
    // A frame count far beyond the frames coded: the decoder stops at the end of its bytes.
    std::string inflated = ReplayFile::Write(SmallTape());
    const size_t countAt = inflated.size() - EncodeFrames(SmallTape().frames).size() - 8;
    inflated[countAt + 2] = 0x10;
    EXPECT_FALSE(ReplayFile::Read(Resealed(inflated)).ok());
}
