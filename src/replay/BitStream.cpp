/*
 * Packs whole numbers into a string of bits and reads them back. The writer gathers bits in one
 * pending byte and appends it when eight are in; the reader moves one bit position forward as
 * reads succeed. The bits carry no tags, so values must be read in the order, and with the same
 * counts and k, they were written with.
 */
#include "replay/BitStream.h"
#include <bit>

namespace Plonkett::Replay {

namespace {
constexpr int MAX_CODE_ZEROS = 40;
}

void BitWriter::Raw(uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        mCurrent = static_cast<uint8_t>(mCurrent << 1 | ((value >> i) & 1u));
        if (++mUsed == 8) {
            mBytes.push_back(static_cast<char>(mCurrent));
            mCurrent = 0;
            mUsed = 0;
        }
    }
}

// Stores value + 1 behind width - 1 zeros: 4 becomes 5, binary 101, written as 00101. The + 1
// gives 0 a code too, the single bit 1.
void BitWriter::Unsigned(uint64_t value) {
    const uint64_t shifted = value + 1;
    const int width = std::bit_width(shifted);
    Raw(0, width - 1);
    Raw(shifted, width);
}

namespace {
uint64_t ZigZag(int64_t v) {
    // Negating v + 1 instead of v keeps the lowest int64_t from overflowing; -3 becomes 5.
    return v < 0 ? (static_cast<uint64_t>(-(v + 1)) << 1) | 1u : static_cast<uint64_t>(v) << 1;
}
int64_t UnZigZag(uint64_t u) {
    return (u & 1u) ? -static_cast<int64_t>(u >> 1) - 1 : static_cast<int64_t>(u >> 1);
}
} // namespace

void BitWriter::Signed(int64_t value) {
    Unsigned(ZigZag(value));
}

void BitWriter::Signed(int64_t value, int k) {
    const uint64_t u = ZigZag(value);
    Unsigned(u >> k);
    Raw(u, k);
}

std::string BitWriter::Finish() {
    std::string bytes = mBytes;
    if (mUsed > 0) bytes.push_back(static_cast<char>(mCurrent << (8 - mUsed)));
    return bytes;
}

std::optional<uint64_t> BitReader::Raw(int count) {
    if (mBit + static_cast<size_t>(count) > mBytes.size() * 8) return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < count; ++i, ++mBit)
        value = value << 1 | ((static_cast<uint8_t>(mBytes[mBit / 8]) >> (7 - mBit % 8)) & 1u);
    return value;
}

std::optional<uint64_t> BitReader::Unsigned() {
    int zeros = 0;
    for (;;) {
        const std::optional<uint64_t> bit = Raw(1);
        if (!bit) return std::nullopt;
        if (*bit) break;
        if (++zeros > MAX_CODE_ZEROS) return std::nullopt;
    }
    // The 1 that ended the zeros is already consumed, so it is set again above the rest: 00101
    // gives two zeros and a rest of 1, and (4 | 1) - 1 is 4.
    const std::optional<uint64_t> rest = Raw(zeros);
    if (!rest) return std::nullopt;
    return ((uint64_t{1} << zeros) | *rest) - 1;
}

std::optional<int64_t> BitReader::Signed() {
    const std::optional<uint64_t> u = Unsigned();
    if (!u) return std::nullopt;
    return UnZigZag(*u);
}

std::optional<int64_t> BitReader::Signed(int k) {
    const std::optional<uint64_t> high = Unsigned();
    const std::optional<uint64_t> low = high ? Raw(k) : std::nullopt;
    if (!low || *high > (uint64_t{1} << MAX_CODE_ZEROS)) return std::nullopt;
    return UnZigZag(*high << k | *low);
}

bool BitReader::AtEnd() const {
    const size_t total = mBytes.size() * 8;
    // Eight or more bits left means a whole unread byte, which padding can't account for.
    if (total - mBit >= 8) return false;
    for (size_t b = mBit; b < total; ++b)
        if ((static_cast<uint8_t>(mBytes[b / 8]) >> (7 - b % 8)) & 1u) return false;
    return true;
}

} // namespace Plonkett::Replay
