// SDL's software renderer draws two consecutive triangles that make an axis-aligned rectangle of one
// colour as a rectangle (a fill or a blit) and any other triangle one by one. Its blended triangles
// without a texture go through a scratch surface each, so the SDL backend sends those with a white
// texture instead and needs to know, in order, which triangles SDL will take as rectangles.
#pragma once
#include "engine/render/DrawList.h"
#include <vector>

namespace Engine {

/// A stretch of a triangle list: `indexCount` indices from `firstIndex`, all rectangle pairs or none.
struct TriangleRun {
    int firstIndex = 0;
    int indexCount = 0;
    bool rectangles = false;
};

/// The same colour bytes at both vertices.
inline bool SameColor(const RenderVertex& p, const RenderVertex& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

/// True when triangles (a0 a1 a2) and (b0 b1 b2) share two corners and together cover an axis-aligned
/// rectangle with one colour at every corner.
bool FormRectangle(const RenderVertex* vertices, const int* a, const int* b);

/// Splits the list into runs in drawing order, pairing triangles greedily from the front as SDL does.
void SplitRectangleRuns(const RenderVertex* vertices, const int* indices, int indexCount,
                        std::vector<TriangleRun>& runs);

} // namespace Engine
