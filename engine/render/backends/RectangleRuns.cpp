#include "engine/render/backends/RectangleRuns.h"
#include <algorithm>

namespace Engine {

bool FormRectangle(const RenderVertex* vertices, const int* a, const int* b) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        shared += static_cast<int>(std::count(b, b + 3, a[i]));
    if (shared != 2) return false;
    // The four corners: a's three and the one of b that a lacks.
    int corners[4] = {a[0], a[1], a[2], -1};
    for (int i = 0; i < 3; ++i)
        if (std::find(a, a + 3, b[i]) == a + 3) corners[3] = b[i];
    const RenderVertex& first = vertices[corners[0]];
    float xs[2] = {first.x, first.x}, ys[2] = {first.y, first.y};
    for (const int c : corners) {
        const RenderVertex& v = vertices[c];
        if (!SameColor(v, first)) return false;
        xs[0] = std::min(xs[0], v.x), xs[1] = std::max(xs[1], v.x);
        ys[0] = std::min(ys[0], v.y), ys[1] = std::max(ys[1], v.y);
    }
    if (xs[0] == xs[1] || ys[0] == ys[1]) return false;
    // Every corner at a corner of the box, no two at the same one, and the shared edge the diagonal
    // from the top-left to the bottom-right: SDL looks for that one only.
    bool seen[2][2] = {};
    for (int k = 0; k < 4; ++k) {
        const RenderVertex& v = vertices[corners[k]];
        if ((v.x != xs[0] && v.x != xs[1]) || (v.y != ys[0] && v.y != ys[1])) return false;
        const bool right = v.x == xs[1], bottom = v.y == ys[1];
        if (seen[right][bottom]) return false;
        seen[right][bottom] = true;
        const bool isShared = k < 3 && std::find(b, b + 3, corners[k]) != b + 3;
        if (isShared != (right == bottom)) return false;
    }
    return true;
}

void SplitRectangleRuns(const RenderVertex* vertices, const int* indices, int indexCount,
                        std::vector<TriangleRun>& runs) {
    runs.clear();
    const int triangles = indexCount / 3;
    for (int t = 0; t < triangles;) {
        const bool pair = t + 1 < triangles && FormRectangle(vertices, indices + 3 * t, indices + 3 * t + 3);
        const int taken = pair ? 2 : 1;
        if (runs.empty() || runs.back().rectangles != pair) runs.push_back({3 * t, 0, pair});
        runs.back().indexCount += 3 * taken;
        t += taken;
    }
}

} // namespace Engine
