// The photosensitivity analyser on small synthetic frame sequences: how often, how much of the
// screen, how bright, how red, and stripes that stand still or move.
#include "engine/render/FlashAnalyser.h"
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using Engine::FlashAnalyser;
using Engine::FlashReport;

namespace {

constexpr int W = 64, H = 36, FPS = 60;
using Rgb = std::array<uint8_t, 3>;
/// The colour of pixel (x, y) in frame `frame`.
using Painter = std::function<Rgb(int frame, int x, int y)>;

FlashReport Analyse(const Painter& paint, int frames, int cellSize = 1) {
    FlashAnalyser analyser(W, H, FPS, cellSize);
    std::vector<uint8_t> rgba(static_cast<size_t>(W * H * 4));
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgb c = paint(f, x, y);
                uint8_t* p = &rgba[static_cast<size_t>((y * W + x) * 4)];
                p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
            }
        analyser.AddFrame(rgba.data(), W * 4);
    }
    return analyser.report();
}

/// Alternates between two colours at `hertz` full cycles a second over the pixels `inside` picks.
Painter Flash(double hertz, Rgb on, Rgb off, std::function<bool(int, int)> inside) {
    return [=](int frame, int x, int y) {
        const double phase = static_cast<double>(frame) * hertz / FPS;
        const bool lit = phase - static_cast<double>(static_cast<long>(phase)) < 0.5;
        return inside(x, y) && lit ? on : off;
    };
}

constexpr Rgb BLACK{0, 0, 0}, WHITE{255, 255, 255}, GREY{128, 128, 128}, DIM_RED{140, 0, 0}, DARK{20, 20, 20};

struct FlashCase {
    const char* name;
    double hertz;
    Rgb on, off;
    /// Share of the screen's width that flashes (a band at the left, full height).
    float widthShare;
    bool generalBreach, redBreach;
};

void PrintTo(const FlashCase& c, std::ostream* os) {
    *os << c.name;
}

class FlashRule : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashRule, FlashesBreachOnlyWhenFastBrightAndLargeEnough) {
    const FlashCase c = GetParam();
    const int band = static_cast<int>(c.widthShare * W);
    const FlashReport r =
        Analyse(Flash(c.hertz, c.on, c.off, [band](int x, int) { return x < band; }), 3 * FPS);
    EXPECT_EQ(r.generalBreach, c.generalBreach) << r.Describe();
    EXPECT_EQ(r.redBreach, c.redBreach) << r.Describe();
    EXPECT_FALSE(r.stripeBreach) << r.Describe();
    EXPECT_EQ(r.passed(), !c.generalBreach && !c.redBreach);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FlashRule,
    ::testing::Values(FlashCase{"FullScreenAt4Hz", 4.0, WHITE, BLACK, 1.0f, true, false},
                      FlashCase{"FullScreenAt2Hz", 2.0, WHITE, BLACK, 1.0f, false, false},
                      FlashCase{"FullScreenAt3Hz", 3.0, WHITE, BLACK, 1.0f, false, false},
                      FlashCase{"GreyAndBlackAt5Hz", 5.0, GREY, BLACK, 1.0f, true, false},
                      FlashCase{"FifthOfTheScreenAt6Hz", 6.0, WHITE, BLACK, 0.2f, false, false},
                      FlashCase{"ThirdOfTheScreenAt6Hz", 6.0, WHITE, BLACK, 0.34f, true, false},
                      // Both states at or above 0.8 relative luminance: too bright to count.
                      FlashCase{"BrightOnBrightAt6Hz", 6.0, WHITE, Rgb{235, 235, 235}, 1.0f, false, false},
                      // Under a tenth of luminance apart: a flicker, not a flash.
                      FlashCase{"DarkOnBlackAt6Hz", 6.0, DARK, BLACK, 1.0f, false, false},
                      // Dim saturated red: too little luminance for a general flash, but a red one.
                      FlashCase{"DimRedAt4Hz", 4.0, DIM_RED, BLACK, 1.0f, false, true},
                      FlashCase{"DimRedAt1Hz", 1.0, DIM_RED, BLACK, 1.0f, false, true},
                      FlashCase{"DimRedOnASixthAt4Hz", 4.0, DIM_RED, BLACK, 0.16f, false, false},
                      FlashCase{"PinkIsNotSaturatedRed", 4.0, Rgb{150, 40, 70}, BLACK, 1.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashAnalyser, ReportsTheWorstSecondWhereItHappens) {
    // Calm for two seconds, then white flashes at 5 Hz for one second, then calm again.
    const Painter burst = [](int frame, int, int) {
        if (frame < 2 * FPS || frame >= 3 * FPS) return BLACK;
        return (frame / 6) % 2 == 0 ? WHITE : BLACK;
    };
    const FlashReport r = Analyse(burst, 5 * FPS);
    EXPECT_TRUE(r.generalBreach);
    EXPECT_GE(r.general.atSeconds, 2.0);
    EXPECT_LE(r.general.atSeconds, 4.0);
    EXPECT_GE(r.general.areaAtSeconds, 2.0);
    EXPECT_LE(r.general.areaAtSeconds, 4.0);
    EXPECT_GE(r.general.flashes, 4.0f);
    EXPECT_FLOAT_EQ(r.general.area, 1.0f);
    EXPECT_EQ(r.frames, 5 * FPS);
}

TEST(FlashAnalyser, ASlowFadeAndASingleChangeAreNoFlash) {
    const Painter fade = [](int frame, int, int) {
        const auto v = static_cast<uint8_t>(frame * 255 / (3 * FPS));
        return Rgb{v, v, v};
    };
    const Painter cut = [](int frame, int, int) { return frame < FPS ? BLACK : WHITE; };
    for (const Painter& p : {fade, cut}) {
        const FlashReport r = Analyse(p, 3 * FPS);
        EXPECT_TRUE(r.passed()) << r.Describe();
        EXPECT_LE(r.general.flashes, 0.5f);
    }
}

TEST(FlashAnalyser, CellsKeepTheAreaSharesOfThePixels) {
    const Painter half = Flash(6.0, WHITE, BLACK, [](int x, int) { return x < W / 2; });
    const Painter sixth = Flash(6.0, WHITE, BLACK, [](int x, int) { return x < W / 6; });
    for (int cell : {1, 4}) {
        const FlashReport big = Analyse(half, 2 * FPS, cell);
        const FlashReport small = Analyse(sixth, 2 * FPS, cell);
        EXPECT_NEAR(big.general.area, 0.5f, 0.07f) << "cells of " << cell;
        EXPECT_TRUE(big.generalBreach);
        EXPECT_NEAR(small.general.area, 1.0f / 6.0f, 0.07f) << "cells of " << cell;
        EXPECT_FALSE(small.generalBreach);
    }
}

/// Vertical black and white bars `period` pixels wide a pair, shifted `speed` pixels a frame.
Painter Bars(int period, int speed, int pairsWide) {
    return [=](int frame, int x, int) {
        if (x >= period * pairsWide) return GREY;
        return ((x + frame * speed) % period) < period / 2 ? WHITE : BLACK;
    };
}

TEST(FlashAnalyser, MovingStripesBreachButStillOnesAndFewOnesDoNot) {
    EXPECT_TRUE(Analyse(Bars(4, 1, 16), 20).stripeBreach);
    const FlashReport still = Analyse(Bars(4, 0, 16), 20);
    EXPECT_FALSE(still.stripeBreach);
    EXPECT_FLOAT_EQ(still.stripeArea, 0.0f);
    // Three pairs are a pattern too short to matter, however they move.
    EXPECT_FALSE(Analyse(Bars(6, 1, 3), 20).stripeBreach);
    // Grey bars on a slightly darker grey lack the contrast.
    const Painter faint = [](int frame, int x, int) {
        return ((x + frame) % 4) < 2 ? Rgb{140, 140, 140} : Rgb{110, 110, 110};
    };
    EXPECT_FALSE(Analyse(faint, 20).stripeBreach);
}

TEST(FlashAnalyser, RelativeLuminanceOfPrimaries) {
    EXPECT_FLOAT_EQ(FlashAnalyser::RelativeLuminance(255, 255, 255), 1.0f);
    EXPECT_FLOAT_EQ(FlashAnalyser::RelativeLuminance(0, 0, 0), 0.0f);
    EXPECT_NEAR(FlashAnalyser::RelativeLuminance(255, 0, 0), 0.2126f, 1e-4f);
    EXPECT_NEAR(FlashAnalyser::RelativeLuminance(0, 255, 0), 0.7152f, 1e-4f);
    EXPECT_NEAR(FlashAnalyser::RelativeLuminance(128, 128, 128), 0.2158f, 1e-3f);
}

} // namespace
