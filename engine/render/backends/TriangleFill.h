// Blended triangles of one colour written straight into 32-bit pixels, for SDL's software renderer:
// its own path makes a scratch surface per triangle, and its allocation-free path samples a texture
// per pixel at several times the cost. Coverage follows SDL's rasteriser exactly (vertices cut to
// whole pixels, pixel centres sampled, top-left rule), so shapes keep their edges pixel for pixel.
#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include <cstdint>

namespace Engine {

/// 32-bit pixels, row 0 at the top; the shifts place each 8-bit channel, alpha only when it has one.
struct PixelSurface {
    uint8_t* pixels = nullptr;
    int pitch = 0; ///< bytes per row
    int width = 0, height = 0;
    int rShift = 16, gShift = 8, bShift = 0, aShift = 24;
    bool hasAlpha = false;
};

/// Blends the triangle over the pixels inside `clip` with straight alpha (source × alpha + target ×
/// (1 − alpha)), in the colour of its first vertex.
void FillTriangleBlended(const PixelSurface& surface, const PixelRect& clip, const RenderVertex& v0,
                         const RenderVertex& v1, const RenderVertex& v2);

} // namespace Engine
