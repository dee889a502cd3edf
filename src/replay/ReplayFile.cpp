/*
 * Turns a Tape into the bytes of a replay file and back. Write packs the fields into a body
 * through Out, then puts the magic, version and checksum in front of it; Read checks those three
 * before it takes the body apart through In. Neither side stores field names, so the two must go
 * through the fields in the same order and widths, and a change to one needs the same change in
 * the other. In keeps its first error and lets Read carry on with zeros, so Read can test the
 * error at a few points instead of after each field.
 */
#include "replay/ReplayFile.h"
#include "engine/base/Bits.h"
#include "engine/platform/AtomicFile.h"
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace Plonkett::Replay {

uint32_t Crc32(std::string_view bytes) {
    // The table is built once, on the first call. Each entry is the effect of one byte value,
    // worked out in eight single-bit steps from the low bit up, so the loop below can take a whole
    // byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    // Undoes the all-ones start, so the checksum of no bytes is 0.
    return crc ^ 0xFFFFFFFFu;
}

namespace {

constexpr size_t MAX_TEXT = 64;

class Out {
public:
    // Writes the lowest byte first and drops what lies above the given width: 0x1234 in two bytes
    // is 34 12. A negative int32_t goes in as its uint32_t bit pattern and In::I32 turns it back.
    void U(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
    void F(double v) { U(Engine::BitsOf(v), 8); }
    void Text(const std::string& t) {
        // The length must fit the single byte before the text and pass the limit In::Text applies,
        // so longer texts are cut here to 64 bytes.
        const size_t n = std::min(t.size(), MAX_TEXT);
        U(n, 1);
        s.append(t, 0, n);
    }
    std::string s;
};

// Reads fields in order; the first failure is kept and every later read gives zero.
class In {
public:
    explicit In(std::string_view b) : bytes(b) {}
    uint64_t U(int n) {
        // The subtraction can't wrap, because the position moves only after this test has shown
        // that the bytes are there.
        if (!error.empty() || bytes.size() - at < static_cast<size_t>(n)) {
            Fail("the replay is cut short");
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += n;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(U(4))); }
    double Clock() {
        const double v = Engine::DoubleOfBits(U(8));
        // The explicit finite test is needed for NaN, which would pass both comparisons. After an
        // earlier error U gives 0, which is a valid clock, so nothing new is reported.
        if (!std::isfinite(v) || v < 0.0 || v > 1e9) Fail("a clock of the replay is out of range");
        return v;
    }
    std::string Text() {
        const size_t n = U(1);
        if (n > MAX_TEXT) Fail("a text of the replay is too long");
        if (!error.empty() || bytes.size() - at < n) {
            Fail("the replay is cut short");
            return {};
        }
        std::string t(bytes.substr(at, n));
        at += n;
        for (unsigned char c : t)
            if (c < 0x20 || c > 0x7E) Fail("a text of the replay holds characters it may not");
        return t;
    }
    // The result is a view into the caller's buffer, not a copy, so it must be used while that
    // buffer lives.
    std::string_view Bytes(size_t n) {
        if (!error.empty() || bytes.size() - at < n) {
            Fail("the replay is cut short");
            return {};
        }
        std::string_view v = bytes.substr(at, n);
        at += n;
        return v;
    }
    void Fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }
    std::string_view bytes;
    size_t at = 0;
    std::string error;
};

// 14 bytes, the offset of the body. It must match what Write puts before the body and what Read
// takes from the head.
constexpr size_t HEADER = 8 + 2 + 4; // magic, format version, checksum

} // namespace

std::string ReplayFile::Write(const Tape& t) {
    Out body;
    body.Text(t.build);
    body.Text(t.level);
    body.U(t.mode, 1);
    body.U(static_cast<uint64_t>(t.recordedAt), 8);
    body.U(t.visitSeed, 4);
    for (double clock : {t.gameTime, t.fixedTime, t.unscaledTime, t.fixedAccumulator})
        body.F(clock);
    for (int32_t v : {t.nextExtraLife, t.extraLifeMin, t.extraLifeMax})
        body.U(static_cast<uint32_t>(v), 4);
    const RoundSummary& s = t.summary;
    for (int32_t v : {s.points, s.paddleHits, s.obstaclesFaced, s.obstaclesPassed, s.livesUsed, s.versusLeft,
                      s.versusRight})
        body.U(static_cast<uint32_t>(v), 4);
    body.U(t.rounds.size(), 4);
    for (const RoundStart& r : t.rounds) {
        body.U(r.frame, 4);
        body.U(r.seed, 4);
        body.U(r.continued ? 1 : 0, 1);
    }
    body.U(t.pauses.size(), 4);
    for (const PlayPause& pause : t.pauses) {
        body.U(pause.frame, 4);
        body.U(pause.atFrameStart ? 1 : 0, 1);
    }
    // Packed before anything about it is written, because its size in bytes goes ahead of it, next
    // to the frame count.
    const std::string frames = EncodeFrames(t.frames);
    body.U(t.frames.size(), 4);
    body.U(frames.size(), 4);
    body.s += frames;
    Out file;
    file.s = std::string(MAGIC);
    file.U(FORMAT_VERSION, 2);
    // The checksum covers the finished body alone, which is why the body is built first in an Out
    // of its own.
    file.U(Crc32(body.s), 4);
    file.s += body.s;
    return file.s;
}

ReplayFile::Result ReplayFile::Read(std::string_view bytes) {
    Result r;
    if (bytes.size() > MAX_BYTES) return {{}, "the replay is larger than a replay may be"};
    if (bytes.size() < MAGIC.size() || bytes.substr(0, MAGIC.size()) != MAGIC)
        return {{}, "not a replay file"};
    In head(bytes.substr(MAGIC.size()));
    const auto version = static_cast<uint16_t>(head.U(2));
    const auto crc = static_cast<uint32_t>(head.U(4));
    if (!head.error.empty()) return {{}, head.error};
    // Tested before the checksum, so a file of another format is named as such and not as damaged.
    if (version != FORMAT_VERSION)
        return {{},
                fmt::format("replay format {} is not one this game reads (it reads format {})", version,
                            FORMAT_VERSION)};
    const std::string_view body = bytes.substr(HEADER);
    if (Crc32(body) != crc) return {{}, "the replay is damaged (its checksum does not match)"};
    In in(body);
    Tape& t = r.tape;
    t.build = in.Text();
    t.level = in.Text();
    t.mode = static_cast<uint8_t>(in.U(1));
    if (t.mode != 1 && t.mode != 2) in.Fail("the replay names no game mode");
    t.recordedAt = static_cast<int64_t>(in.U(8));
    t.visitSeed = static_cast<uint32_t>(in.U(4));
    t.gameTime = in.Clock();
    t.fixedTime = in.Clock();
    t.unscaledTime = in.Clock();
    t.fixedAccumulator = in.Clock();
    if (t.fixedAccumulator > 1.0) in.Fail("a clock of the replay is out of range");
    t.nextExtraLife = in.I32();
    t.extraLifeMin = in.I32();
    t.extraLifeMax = in.I32();
    RoundSummary& s = t.summary;
    for (int32_t* v : {&s.points, &s.paddleHits, &s.obstaclesFaced, &s.obstaclesPassed, &s.livesUsed,
                       &s.versusLeft, &s.versusRight})
        *v = in.I32();
    const uint64_t rounds = in.U(4);
    // Refusing zero rounds also guarantees that rounds.back() below has an element whenever no
    // error is kept.
    if (rounds == 0 || rounds > MAX_ROUNDS) in.Fail("the replay's count of rounds is out of range");
    // The loop ends at the first error, so a count larger than the bytes that follow stops at the
    // end of the data. The same holds for the pauses.
    for (uint64_t i = 0; in.error.empty() && i < rounds; ++i) {
        RoundStart start;
        start.frame = static_cast<uint32_t>(in.U(4));
        start.seed = static_cast<uint32_t>(in.U(4));
        const uint64_t continued = in.U(1);
        if (continued > 1) in.Fail("a round of the replay is neither new nor continued");
        start.continued = continued == 1;
        // Rounds may share a frame; only a step backwards is an error. Pauses follow the same
        // rule.
        if (!t.rounds.empty() && start.frame < t.rounds.back().frame)
            in.Fail("the replay's rounds are out of order");
        t.rounds.push_back(start);
    }
    const uint64_t pauses = in.U(4);
    if (pauses > MAX_FRAMES) in.Fail("the replay's count of pauses is out of range");
    for (uint64_t i = 0; in.error.empty() && i < pauses; ++i) {
        PlayPause pause;
        pause.frame = static_cast<uint32_t>(in.U(4));
        const uint64_t atStart = in.U(1);
        if (atStart > 1) in.Fail("a pause of the replay is neither at a frame's start nor in it");
        pause.atFrameStart = atStart == 1;
        if (!t.pauses.empty() && pause.frame < t.pauses.back().frame)
            in.Fail("the replay's pauses are out of order");
        t.pauses.push_back(pause);
    }
    const uint64_t count = in.U(4);
    const uint64_t packed = in.U(4);
    if (count > MAX_FRAMES) in.Fail("more frames than a replay may hold");
    // A start equal to the count is allowed: with 100 frames numbered from 0, a round may begin at
    // 100, just after the last one.
    if (in.error.empty() && t.rounds.back().frame > count)
        in.Fail("a round of the replay starts after its last frame");
    if (in.error.empty() && !t.pauses.empty() && t.pauses.back().frame > count)
        in.Fail("a pause of the replay comes after its last frame");
    const std::string_view frames = in.Bytes(packed);
    if (in.error.empty() && in.at != body.size()) in.Fail("bytes follow the end of the replay");
    // Frames are unpacked last, once their count is within the limit and their packed size has
    // accounted for the rest of the body exactly.
    if (in.error.empty())
        if (std::optional<std::string> bad = DecodeFrames(frames, static_cast<uint32_t>(count), t.frames))
            in.Fail(*bad);
    // A fresh empty tape goes back with the error, so a half-read one never reaches the caller.
    if (!in.error.empty()) return {{}, in.error};
    return r;
}

ReplayFile::Result ReplayFile::Load(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {{}, fmt::format("could not read the replay {}: {}", path, ec.message())};
    // Asked of the file system first, so that an oversized file isn't loaded into memory just to
    // be refused; Read applies the limit again to the bytes it really gets.
    if (size > MAX_BYTES)
        return {{}, fmt::format("could not read the replay {}: it is larger than a replay may be", path)};
    std::optional<std::string> bytes = Engine::Platform::ReadWholeFile(path);
    if (!bytes) return {{}, fmt::format("could not read the replay {}", path)};
    Result r = Read(*bytes);
    if (!r.ok()) r.error = fmt::format("the replay {} cannot be played: {}", path, r.error);
    return r;
}

} // namespace Plonkett::Replay
