// Which object layers meet: a symmetric 32 x 32 matrix, every pair meeting by default. Shared by the 2D
// world and the 3D trigger test.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

class LayerMatrix {
public:
    static constexpr int COUNT = 32;

    LayerMatrix() { mMasks.fill(0xFFFFFFFFu); }
    /// Logs an error and changes nothing for layers outside 0..31; false then.
    bool SetIgnore(int a, int b, bool ignore);
    /// Layers outside 0..31 count as layer 0.
    bool Meets(int a, int b) const { return ((mMasks[Index(a)] >> Index(b)) & 1u) != 0; }
    /// False for layers outside 0..31.
    bool IsIgnored(int a, int b) const { return InRange(a) && InRange(b) && !Meets(a, b); }
    static bool InRange(int layer) { return layer >= 0 && layer < COUNT; }

private:
    static size_t Index(int layer) { return InRange(layer) ? static_cast<size_t>(layer) : 0u; }
    std::array<uint32_t, COUNT> mMasks{};
};

} // namespace Engine
