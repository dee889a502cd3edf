// Photosensitivity analysis of a sequence of frames: general flashes, red flashes and moving
// high-contrast stripes, each measured over sliding one-second windows and by the share of the
// screen they cover. Frames are reduced to a grid of cells first, so any output size can be checked
// at a fraction of its pixels while the area shares stay the same.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct FlashLimits {
    /// A transition is a change of at least this much relative luminance (0..1) ...
    float minLuminanceChange = 0.1f;
    /// ... whose darker end is below this.
    float maxDarkerLuminance = 0.8f;
    /// Flashes (pairs of opposing transitions) allowed in any one second over `maxArea`.
    int maxFlashesPerSecond = 3;
    /// Red flashes allowed in any one second over `maxArea`: none.
    int maxRedFlashesPerSecond = 0;
    /// Share of the screen a breach must cover.
    float maxArea = 0.25f;
    /// A red state has R / (R + G + B) of at least this (linear values) ...
    float saturatedRed = 0.8f;
    /// ... and a red transition changes max(0, R - G - B) * 320 by more than this.
    float minRedChange = 20.0f;
    /// Stripes: at least this many light-dark pairs in a row of cells ...
    int minStripePairs = 5;
    /// ... whose light and dark bands have at least this contrast ratio ((L1 + 0.05) / (L2 + 0.05)).
    float minStripeContrast = 3.0f;
};

/// The worst one-second windows of one kind of hazard; times are the windows' ends, in seconds from
/// the first frame.
struct FlashWorst {
    /// Most flashes seen in one second by at least `maxArea` of the screen (half the transitions).
    float flashes = 0.0f;
    double atSeconds = 0.0;
    /// Largest share of the screen that flashed more often than allowed in one second.
    float area = 0.0f;
    double areaAtSeconds = 0.0;
};

struct FlashReport {
    int frames = 0;
    FlashWorst general;
    FlashWorst red;
    /// Largest share of the screen covered by moving high-contrast stripes in one frame, and when.
    float stripeArea = 0.0f;
    double stripeAtSeconds = 0.0;
    bool generalBreach = false;
    bool redBreach = false;
    bool stripeBreach = false;
    bool passed() const { return !generalBreach && !redBreach && !stripeBreach; }
    /// One line for people: the worst second of each rule.
    std::string Describe() const;
};

class FlashAnalyser {
public:
    /// Frames of `width` x `height` RGBA8 pixels at `framesPerSecond`, reduced to cells of `cellSize`
    /// pixels square (the last row and column of cells may be smaller).
    FlashAnalyser(int width, int height, int framesPerSecond, int cellSize = 1, FlashLimits limits = {});

    /// Adds the next frame: `width` * `height` RGBA8 pixels, rows `pitch` bytes apart.
    void AddFrame(const uint8_t* rgba, int pitch);
    const FlashReport& report() const { return mReport; }

    /// Relative luminance of an sRGB colour given as bytes (0..1).
    static float RelativeLuminance(uint8_t r, uint8_t g, uint8_t b);

private:
    /// Transition detector of one cell for one measure.
    struct Trend {
        float extreme = 0.0f;
        float low = 0.0f, high = 0.0f;
        int8_t direction = 0;
        bool started = false;
        /// Bit i set: a transition i frames ago.
        uint64_t history = 0;
    };
    struct Cell {
        float luminance = 0.0f;
        float red = 0.0f; ///< max(0, R - G - B) * 320, or 0 when the colour is not saturated red
        Trend generalTrend;
        Trend redTrend;
    };
    void Reduce(const uint8_t* rgba, int pitch);
    /// Feeds the next value; true when it completes a transition of at least `step` (more than `step`
    /// when strict) whose darker end is below `dark`.
    static bool Step(Trend& t, float value, float step, float dark, bool strict);
    FlashWorst Measure(bool red) const;
    float StripeArea() const;

    int mWidth, mHeight, mFps, mCellSize, mColumns, mRows;
    FlashLimits mLimits;
    std::vector<Cell> mCells;
    std::vector<float> mPrevious; ///< luminance of each cell in the frame before
    std::vector<float> mSums;     ///< scratch: linear R, G, B sums and pixel counts per cell
    FlashReport mReport;
};

} // namespace Engine
