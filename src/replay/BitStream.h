// Bits in and out, first bit in the high end of each byte, with Exp-Golomb codes for whole numbers:
// small values in few bits, any value up to 2^40 without a limit on the count of values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Plonkett::Replay {

class BitWriter {
public:
    void Bit(bool b) { Raw(b ? 1u : 0u, 1); }
    /// The low `count` bits of `value`, highest first (count up to 64).
    void Raw(uint64_t value, int count);
    void Unsigned(uint64_t value);
    /// Zig-zag: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
    void Signed(int64_t value);
    /// Exp-Golomb of order k: the low k bits raw, the rest as Unsigned (k from 0 to 24).
    void Signed(int64_t value, int k);
    /// The bytes, the last one padded with zero bits.
    std::string Finish();

private:
    std::string mBytes;
    uint8_t mCurrent = 0;
    int mUsed = 0;
};

class BitReader {
public:
    explicit BitReader(std::string_view bytes) : mBytes(bytes) {}
    /// Nothing when fewer bits are left.
    std::optional<uint64_t> Raw(int count);
    /// Nothing when the bits end or the code is longer than any value written here.
    std::optional<uint64_t> Unsigned();
    std::optional<int64_t> Signed();
    std::optional<int64_t> Signed(int k);
    /// Only the zero padding of the last byte is left.
    bool AtEnd() const;

private:
    std::string_view mBytes;
    size_t mBit = 0;
};

} // namespace Plonkett::Replay
