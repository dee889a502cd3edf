/*
 * Packs a visit's frames into a bit string and unpacks them again. The encoder and the decoder
 * each run their own Predictor and feed it the same frames in the same order, so both reach the
 * same expected heights and code orders, and only the misses need writing. The stream alternates a
 * run length of fully predicted frames with one coded frame, and may end on a run. Any change to
 * the predictor's arithmetic or starting values changes what existing bytes decode to.
 */
#include "replay/ReplayTape.h"
#include "engine/base/Bits.h"
#include "replay/BitStream.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace Plonkett::Replay {

// A height of 1.2345 is 316.03 steps, rounds to 316 and comes back as 1.234375. Quantizing that
// again changes nothing, because dividing by 256 is exact for steps of this size.
float QuantizeHeight(float worldY) {
    return HeightFromSteps(HeightSteps(worldY));
}

int32_t HeightSteps(float y) {
    if (!std::isfinite(y)) return 0;
    const float steps = std::round(y * HEIGHT_STEPS_PER_UNIT);
    // The clamp comes before the cast because converting a float outside the integer's range is
    // undefined. It also catches a finite height that overflowed to infinity in the
    // multiplication.
    return static_cast<int32_t>(std::fmax(std::fmin(steps, MAX_HEIGHT_STEPS), -MAX_HEIGHT_STEPS));
}

float HeightFromSteps(int32_t steps) {
    return static_cast<float>(steps) / static_cast<float>(HEIGHT_STEPS_PER_UNIT);
}

namespace {

// The coder's memory of the frames so far: a frame that repeats the last frame time, time scale and
// zones, and whose held zones move on as they moved last frame, costs only its share of a run length.
struct Predictor {
    uint32_t ticks = 200;
    float timeScale = 1.0f;
    uint8_t held = 0;
    int32_t last[2] = {0, 0};
    int32_t before[2] = {0, 0};
    /// Running size of each zone's surprises, in sixteenths of a step: it picks the code's order.
    int32_t surprise[2] = {0, 0};

    // The order is the bit width of the average miss in whole steps, at most 12: a surprise of 80
    // is 5 steps, which gives order 3.
    int Order(int side) const {
        return std::min(12, static_cast<int>(std::bit_width(static_cast<uint32_t>(surprise[side] / 16))));
    }

    // Straight-line motion: a zone that went from 90 to 100 is expected at 110.
    int32_t Expected(int side) const { return last[side] + (last[side] - before[side]); }
    bool Plain(const TapeFrame& f) const {
        // The time scale is compared by its bits, so that even 0.0 and -0.0 count as a change and
        // the decoded value is identical.
        if (f.ticks != ticks || Engine::BitsOf(f.timeScale) != Engine::BitsOf(timeScale) || f.held != held)
            return false;
        for (int side = 0; side < 2; ++side)
            if ((f.held >> side & 1) && f.height[side] != Expected(side)) return false;
        return true;
    }
    void Take(const TapeFrame& f) {
        for (int side = 0; side < 2; ++side) {
            if (!(f.held >> side & 1)) continue;
            const int32_t expected = (held >> side & 1) ? Expected(side) : last[side];
            // The cap keeps the multiplication by 16 below well inside 32 bits.
            const int32_t miss = std::min<int32_t>(std::abs(f.height[side] - expected), 1 << 20);
            // Moves an eighth of the way to the new miss: from 0, a miss of 10 steps gives 160 / 8
            // = 20, which is order 1 for the next frame.
            surprise[side] += (miss * 16 - surprise[side]) / 8;
            // A zone taken again predicts from where it was last held, standing still.
            before[side] = (held >> side & 1) ? last[side] : f.height[side];
            last[side] = f.height[side];
        }
        // These follow the loop, which still needs the previous frame's held bits to tell a zone
        // held on from one just taken.
        ticks = f.ticks;
        timeScale = f.timeScale;
        held = f.held;
    }
    TapeFrame Repeat() const {
        TapeFrame f{ticks, timeScale, held, {0, 0}};
        for (int side = 0; side < 2; ++side)
            if (held >> side & 1) f.height[side] = Expected(side);
        return f;
    }
};

// The frame time, time scale and held zones of a coded frame that changes more than the zones' heights.
std::optional<std::string> DecodeChanges(BitReader& in, const Predictor& p, TapeFrame& f) {
    // Only fields flagged as changed are written to f; the others keep what the caller put there
    // from the last frame.
    const std::optional<uint64_t> ticksChanged = in.Raw(1);
    if (!ticksChanged) return "the frames end early";
    if (*ticksChanged) {
        const std::optional<int64_t> delta = in.Signed();
        if (!delta) return "the frames end early";
        const int64_t ticks = static_cast<int64_t>(p.ticks) + *delta;
        if (ticks < 0 || ticks > MAX_FRAME_TICKS) return "a frame time is out of range";
        f.ticks = static_cast<uint32_t>(ticks);
    }
    const std::optional<uint64_t> scaleChanged = in.Raw(1);
    if (!scaleChanged) return "the frames end early";
    if (*scaleChanged) {
        const std::optional<uint64_t> bits = in.Raw(32);
        if (!bits) return "the frames end early";
        f.timeScale = Engine::FloatOfBits(static_cast<uint32_t>(*bits));
        if (!std::isfinite(f.timeScale) || f.timeScale < 0.0f || f.timeScale > 100.0f)
            return "a time scale is out of range";
    }
    const std::optional<uint64_t> heldChanged = in.Raw(1);
    if (!heldChanged) return "the frames end early";
    if (*heldChanged) {
        const std::optional<uint64_t> held = in.Raw(2);
        if (!held) return "the frames end early";
        f.held = static_cast<uint8_t>(*held);
    }
    return std::nullopt;
}

} // namespace

std::string EncodeFrames(const std::vector<TapeFrame>& frames) {
    BitWriter out;
    Predictor p;
    uint32_t run = 0;
    for (const TapeFrame& f : frames) {
        // Three plain frames, a coded one and two plain ones become run 3, the coded frame, run 2.
        // Coded frames that follow each other have a run of 0 between them.
        if (p.Plain(f)) {
            ++run;
            // Plain frames go through the predictor too: the heights must move on, and the
            // surprise shrinks while the guesses hold.
            p.Take(f);
            continue;
        }
        out.Unsigned(run);
        run = 0;
        const bool scaleChanged = Engine::BitsOf(f.timeScale) != Engine::BitsOf(p.timeScale);
        // Most coded frames only move the zones: one bit says whether anything else changed.
        const bool more = f.ticks != p.ticks || scaleChanged || f.held != p.held;
        out.Bit(more);
        if (more) {
            out.Bit(f.ticks != p.ticks);
            if (f.ticks != p.ticks) out.Signed(static_cast<int64_t>(f.ticks) - p.ticks);
            out.Bit(scaleChanged);
            if (scaleChanged) out.Raw(Engine::BitsOf(f.timeScale), 32);
            out.Bit(f.held != p.held);
            if (f.held != p.held) out.Raw(f.held, 2);
        }
        for (int side = 0; side < 2; ++side)
            if (f.held >> side & 1) {
                // The expectation and the order must be read before Take changes them, as the
                // decoder has only the earlier frames when it reads this code.
                const int32_t expected = (p.held >> side & 1) ? p.Expected(side) : p.last[side];
                out.Signed(static_cast<int64_t>(f.height[side]) - expected, p.Order(side));
            }
        p.Take(f);
    }
    // A closing run of 0 is left out, because the decoder stops reading as soon as it has all its
    // frames.
    if (run > 0) out.Unsigned(run);
    return out.Finish();
}

std::optional<std::string> DecodeFrames(std::string_view bytes, uint32_t count, std::vector<TapeFrame>& out) {
    // Checked before the reserve, so that a wrong count cannot ask for a huge block of memory.
    if (count > MAX_FRAMES) return "more frames than a replay may hold";
    out.clear();
    out.reserve(count);
    BitReader in(bytes);
    Predictor p;
    while (out.size() < count) {
        const std::optional<uint64_t> run = in.Unsigned();
        if (!run) return "the frames end early";
        if (*run > count - out.size()) return "a run of frames goes past the last frame";
        for (uint64_t i = 0; i < *run; ++i) {
            // The prediction may run past the height limit, so it is checked before the predictor
            // takes it and builds on it.
            out.push_back(p.Repeat());
            for (int32_t h : out.back().height)
                if (h < -MAX_HEIGHT_STEPS || h > MAX_HEIGHT_STEPS) return "a paddle height is out of range";
            p.Take(out.back());
        }
        if (out.size() == count) break;
        TapeFrame f = p.Repeat();
        const std::optional<uint64_t> more = in.Raw(1);
        if (!more) return "the frames end early";
        if (*more)
            if (std::optional<std::string> bad = DecodeChanges(in, p, f)) return bad;
        for (int side = 0; side < 2; ++side) {
            // Repeat filled the heights by the old held bits; a zone released on this frame must
            // go back to 0.
            f.height[side] = 0;
            if (!(f.held >> side & 1)) continue;
            const std::optional<int64_t> residual = in.Signed(p.Order(side));
            if (!residual) return "the frames end early";
            const int64_t expected = (p.held >> side & 1) ? p.Expected(side) : p.last[side];
            const int64_t height = expected + *residual;
            if (height < -MAX_HEIGHT_STEPS || height > MAX_HEIGHT_STEPS)
                return "a paddle height is out of range";
            f.height[side] = static_cast<int32_t>(height);
        }
        // The encoder would have counted such a frame into the run before it.
        if (p.Plain(f)) return "a frame is coded that needed no code";
        out.push_back(f);
        p.Take(f);
    }
    if (!in.AtEnd()) return "bytes follow the last frame";
    return std::nullopt;
}

} // namespace Plonkett::Replay
