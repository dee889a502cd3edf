// Flash counting follows the usual broadcast and web rules: a transition is a change of relative
// luminance (or of saturated red) large enough, a flash is a pair of opposing transitions, and a
// breach is more flashes in one second than allowed over a quarter of the screen.
#include "engine/render/FlashAnalyser.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {

// The sRGB decoding curve for all 256 byte values, computed on the first call and reused after
// that, so decoding a pixel costs three lookups instead of three powers.
const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            // Dark values take the straight part of the curve: byte 10 is 0.0392 and becomes about
            // 0.0030, while byte 11 (0.0431) already takes the power branch.
            t[static_cast<size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Expects linear channels, not sRGB ones; the weights add up to 1, so white gives 1.
float Luminance(float r, float g, float b) {
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

// The order of the arguments does not matter, and the result is at least 1; the 0.05 also keeps
// black from dividing by zero. White against black gives 1.05 / 0.05 = 21.
float ContrastRatio(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

} // namespace

float FlashAnalyser::RelativeLuminance(uint8_t r, uint8_t g, uint8_t b) {
    const auto& lin = LinearTable();
    return Luminance(lin[r], lin[g], lin[b]);
}

std::string FlashReport::Describe() const {
    return fmt::format(
        "worst second {:.1f} flashes over a quarter of the screen at {:.1f} s, {:.1f} % of the "
        "screen over the limit at {:.1f} s; red {:.1f} flashes at {:.1f} s, {:.1f} % over at "
        "{:.1f} s; moving stripes {:.1f} % at {:.1f} s",
        general.flashes, general.atSeconds, general.area * 100.0f, general.areaAtSeconds, red.flashes,
        red.atSeconds, red.area * 100.0f, red.areaAtSeconds, stripeArea * 100.0f, stripeAtSeconds);
}

// The frame rate stops at 64 because a trend's history holds one bit per frame in 64 bits. Cell
// counts round up, so 10 pixels in cells of 4 make 3 columns, and they rely on the size members
// being declared, and so initialized, before them.
FlashAnalyser::FlashAnalyser(int width, int height, int framesPerSecond, int cellSize, FlashLimits limits)
    : mWidth(std::max(1, width)), mHeight(std::max(1, height)), mFps(std::clamp(framesPerSecond, 1, 64)),
      mCellSize(std::max(1, cellSize)), mColumns((mWidth + mCellSize - 1) / mCellSize),
      mRows((mHeight + mCellSize - 1) / mCellSize), mLimits(limits) {
    mCells.resize(static_cast<size_t>(mColumns * mRows));
    // No luminance is negative, so -1 marks "no frame before" and keeps the first frame from
    // counting as moving stripes.
    mPrevious.assign(mCells.size(), -1.0f);
    mSums.resize(mCells.size() * 4);
}

// Averages linear light per cell and ignores alpha. The fourth sum counts pixels, so smaller cells
// at the right and bottom edges still get a true average.
void FlashAnalyser::Reduce(const uint8_t* rgba, int pitch) {
    const auto& lin = LinearTable();
    std::fill(mSums.begin(), mSums.end(), 0.0f);
    for (int y = 0; y < mHeight; ++y) {
        const uint8_t* p = rgba + static_cast<ptrdiff_t>(y) * pitch;
        float* row = &mSums[static_cast<size_t>((y / mCellSize) * mColumns) * 4];
        for (int x = 0; x < mWidth; ++x, p += 4) {
            float* s = row + static_cast<size_t>(x / mCellSize) * 4;
            s[0] += lin[p[0]];
            s[1] += lin[p[1]];
            s[2] += lin[p[2]];
            s[3] += 1.0f;
        }
    }
    for (size_t i = 0; i < mCells.size(); ++i) {
        const float* s = &mSums[i * 4];
        const float r = s[0] / s[3], g = s[1] / s[3], b = s[2] / s[3];
        Cell& c = mCells[i];
        c.luminance = Luminance(r, g, b);
        const float sum = r + g + b;
        // The test for a positive sum keeps black from dividing zero by zero. Linear (0.5, 0.05,
        // 0.05) has a red share of 0.83 and passes the default 0.8, giving 0.4 * 320 = 128.
        const bool saturated = sum > 0.0f && r / sum >= mLimits.saturatedRed;
        c.red = saturated ? std::max(0.0f, r - g - b) * 320.0f : 0.0f;
    }
}

// With a step of 0.1, the values 0.2, 0.5, 0.6, 0.3 give two transitions: the rise to 0.5, then,
// after 0.6 has moved the extreme, the fall to 0.3. The caller records the results in the history.
bool FlashAnalyser::Step(Trend& t, float v, float step, float dark, bool strict) {
    auto enough = [step, strict](float change) { return strict ? change > step : change >= step; };
    if (!t.started) {
        // The first value is only a baseline for later changes.
        t = Trend{v, v, v, 0, true, t.history};
        return false;
    }
    if (t.direction == 0) {
        // The first transition may go either way from the extremes seen so far.
        t.low = std::min(t.low, v);
        t.high = std::max(t.high, v);
        if (enough(v - t.low) && t.low < dark)
            t.direction = 1;
        else if (enough(t.high - v) && v < dark)
            t.direction = -1;
        else
            return false;
        t.extreme = v;
        return true;
    }
    // Follow the trend to its extreme; a large enough turn from there is the next transition.
    if ((t.direction > 0 && v >= t.extreme) || (t.direction < 0 && v <= t.extreme)) {
        t.extreme = v;
        return false;
    }
    // A turn that is still too small leaves the extreme where it is, so slow changes add up: from
    // 0.6, 0.54 is not enough for a step of 0.1, but 0.48 is.
    const float darker = std::min(v, t.extreme);
    if (!enough(std::abs(v - t.extreme)) || darker >= dark) return false;
    t.direction = static_cast<int8_t>(-t.direction);
    t.extreme = v;
    return true;
}

FlashWorst FlashAnalyser::Measure(bool red) const {
    // Transitions per cell within the last second, as a histogram.
    std::array<int, 65> histogram{};
    // Shifting a 64-bit value by 64 is undefined, so that rate takes the full mask directly.
    const uint64_t window = mFps >= 64 ? ~0ull : ((1ull << mFps) - 1ull);
    for (const Cell& c : mCells)
        ++histogram[static_cast<size_t>(std::popcount((red ? c.redTrend : c.generalTrend).history & window))];
    const float total = static_cast<float>(mCells.size());
    const int limit = red ? mLimits.maxRedFlashesPerSecond : mLimits.maxFlashesPerSecond;
    // Over the limit: more than twice the allowed flashes in transitions, and at least one whole flash.
    const int over = std::max(2 * limit + 1, 2);
    FlashWorst w;
    int atLeast = 0;
    // Going down from 64, `atLeast` is the number of cells with n or more transitions. If 10 of
    // 100 cells have 8 and 20 have 6, a quarter is first reached at n = 6, which is 3 flashes.
    for (int n = 64; n >= 0; --n) {
        atLeast += histogram[static_cast<size_t>(n)];
        // With a limit of 3 flashes this is the share of cells with 7 or more transitions; with a
        // limit of 0, with 2 or more.
        if (n == over) w.area = static_cast<float>(atLeast) / total;
        if (w.flashes == 0.0f && n > 0 && static_cast<float>(atLeast) / total >= mLimits.maxArea)
            w.flashes = static_cast<float>(n) / 2.0f;
    }
    return w;
}

float FlashAnalyser::StripeArea() const {
    // Marks the cells of each run of at least `minStripePairs` light-dark pairs along rows and columns,
    // then counts those that changed since the last frame (a still pattern is no hazard).
    std::vector<uint8_t> striped(mCells.size(), 0);
    const int bandsNeeded = 2 * mLimits.minStripePairs;
    // `at` turns a line and a position into a cell index, so the same scan serves rows and
    // columns. A line of 40 cells and 10 bands needed allow 4 cells without a change.
    auto scan = [&](int count, int length, auto at) {
        // A band wider than this leaves too little of the line for the pairs needed.
        const int widest = std::max(1, length / bandsNeeded);
        for (int line = 0; line < count; ++line) {
            int runStart = 0, bands = 1, extremeAt = 0;
            float extreme = mCells[at(line, 0)].luminance;
            int dir = 0;
            auto close = [&](int end) {
                if (bands >= bandsNeeded)
                    for (int i = runStart; i < end; ++i)
                        striped[at(line, i)] = 1;
            };
            for (int i = 1; i < length; ++i) {
                const float v = mCells[at(line, i)].luminance;
                // Still moving the same way: the band's extreme follows, so the next contrast is
                // measured from its peak.
                if (dir != 0 && (v - extreme) * static_cast<float>(dir) > 0.0f) {
                    extreme = v;
                    extremeAt = i;
                } else if (ContrastRatio(v, extreme) >= mLimits.minStripeContrast) {
                    // A strong enough change the other way, or the first one in either direction,
                    // opens the next band.
                    dir = v > extreme ? 1 : -1;
                    extreme = v;
                    extremeAt = i;
                    ++bands;
                } else if (i - extremeAt > widest) {
                    // The pattern has stalled: keep the run if it was long enough, then start a
                    // new one here.
                    close(i);
                    runStart = i;
                    bands = 1;
                    dir = 0;
                    extreme = v;
                    extremeAt = i;
                }
            }
            // A run that reaches the end of the line has not been closed yet.
            close(length);
        }
    };
    scan(mRows, mColumns, [this](int row, int i) { return static_cast<size_t>(row * mColumns + i); });
    scan(mColumns, mRows, [this](int column, int i) { return static_cast<size_t>(i * mColumns + column); });
    int moving = 0;
    for (size_t i = 0; i < mCells.size(); ++i)
        if (striped[i] && mPrevious[i] >= 0.0f &&
            std::abs(mCells[i].luminance - mPrevious[i]) >= mLimits.minLuminanceChange)
            ++moving;
    return static_cast<float>(moving) / static_cast<float>(mCells.size());
}

void FlashAnalyser::AddFrame(const uint8_t* rgba, int pitch) {
    Reduce(rgba, pitch);
    for (Cell& c : mCells) {
        const bool general =
            Step(c.generalTrend, c.luminance, mLimits.minLuminanceChange, mLimits.maxDarkerLuminance, false);
        // Red transitions have no brightness limit: any saturated red change counts.
        const bool red =
            Step(c.redTrend, c.red, mLimits.minRedChange, std::numeric_limits<float>::infinity(), true);
        // The history shifts on every frame, with or without a transition, because a bit's
        // position is its age in frames.
        c.generalTrend.history = (c.generalTrend.history << 1) | (general ? 1u : 0u);
        c.redTrend.history = (c.redTrend.history << 1) | (red ? 1u : 0u);
    }
    // Taken before the frame count goes up, so the first frame is at 0 s.
    const double now = static_cast<double>(mReport.frames) / static_cast<double>(mFps);
    // Flashes and area keep separate times, as their worst windows may differ; a tie keeps the
    // earlier time.
    auto keepWorst = [now](FlashWorst& worst, const FlashWorst& seen) {
        if (seen.flashes > worst.flashes) {
            worst.flashes = seen.flashes;
            worst.atSeconds = now;
        }
        if (seen.area > worst.area) {
            worst.area = seen.area;
            worst.areaAtSeconds = now;
        }
    };
    keepWorst(mReport.general, Measure(false));
    keepWorst(mReport.red, Measure(true));
    const float stripes = StripeArea();
    if (stripes > mReport.stripeArea) {
        mReport.stripeArea = stripes;
        mReport.stripeAtSeconds = now;
    }
    // Must come after StripeArea, which compares against the frame before.
    for (size_t i = 0; i < mCells.size(); ++i)
        mPrevious[i] = mCells[i].luminance;
    ++mReport.frames;
    // The worst values never shrink, so a breach stays set for the rest of the sequence.
    mReport.generalBreach = mReport.general.area >= mLimits.maxArea;
    mReport.redBreach = mReport.red.area >= mLimits.maxArea;
    mReport.stripeBreach = mReport.stripeArea >= mLimits.maxArea;
}

} // namespace Engine
