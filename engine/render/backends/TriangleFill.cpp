#include "engine/render/backends/TriangleFill.h"
#include "engine/render/backends/RowTargets.h"
#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

// Positions in half pixels, as SDL keeps them: the whole pixel times two.
struct Point {
    int x, y;
};

// Far outside any screen, and small enough that the edge products stay exact.
constexpr float FAR_PIXELS = 1 << 22;

Point ToHalfPixels(const RenderVertex& v) {
    return {static_cast<int>(std::clamp(v.x, -FAR_PIXELS, FAR_PIXELS)) * 2,
            static_cast<int>(std::clamp(v.y, -FAR_PIXELS, FAR_PIXELS)) * 2};
}

/// (b − a) × (c − a).
long long Cross(Point a, Point b, Point c) {
    return static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
}

/// Pixels on an edge belong to the triangle only on its top and left edges.
bool IsTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

long long FloorDiv(long long n, long long d) {
    const long long q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

/// One edge's inside test along a row: w(x) = row + x · step, inside where w + bias ≥ 0.
struct Edge {
    long long row, stepX, stepY;
    int bias;
};

constexpr uint32_t LANES = 0x00FF00FFu;

/// (x × keep) / 255 in two 16-bit lanes at once, exact for the products of bytes.
uint32_t ScaleLanes(uint32_t x, uint32_t keep) {
    const uint32_t p = x * keep;
    return ((p + 0x00010001u + ((p >> 8) & LANES)) >> 8) & LANES;
}

/// The colour over a span of pixels whose channels sit at bits 0, 8, 16 and 24: `pre` is the colour
/// times its alpha in that layout, `keep` 255 minus the alpha.
ROW_TARGETS void BlendSpan(uint32_t* row, int count, uint32_t pre, uint32_t keep) {
    for (int x = 0; x < count; ++x) {
        const uint32_t d = row[x];
        row[x] = pre + ScaleLanes(d & LANES, keep) + (ScaleLanes((d >> 8) & LANES, keep) << 8);
    }
}

} // namespace

void FillTriangleBlended(const PixelSurface& s, const PixelRect& clip, const RenderVertex& v0,
                         const RenderVertex& v1, const RenderVertex& v2) {
    const Point p[3] = {ToHalfPixels(v0), ToHalfPixels(v1), ToHalfPixels(v2)};
    const long long area = Cross(p[0], p[1], p[2]);
    if (area == 0 || v0.a == 0) return;
    const bool clockwise = area > 0;
    // The box of the corners in whole pixels, within the surface and the clip.
    const int minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int x0 = minX >> 1, y0 = minY >> 1;
    int x1 = x0 + ((maxX - minX) >> 1), y1 = y0 + ((maxY - minY) >> 1);
    const int cx0 = std::max({0, clip.x, x0}), cy0 = std::max({0, clip.y, y0});
    const int cx1 = std::min({s.width, clip.x + clip.w, x1}), cy1 = std::min({s.height, clip.y + clip.h, y1});
    if (cx0 >= cx1 || cy0 >= cy1) return;
    // Edge k is the one facing corner k; its value at pixel centre (x, y) of the clipped box's first row.
    const Point centre{cx0 * 2 + 1, cy0 * 2 + 1};
    const int sign = clockwise ? 1 : -1;
    Edge e[3];
    for (int k = 0; k < 3; ++k) {
        const Point a = p[(k + 1) % 3], b = p[(k + 2) % 3];
        e[k] = {sign * Cross(a, b, centre), sign * -2LL * (b.y - a.y), sign * 2LL * (b.x - a.x),
                IsTopLeft(a, b, clockwise) ? 0 : -1};
    }
    // Straight alpha over the target, as SDL blends: premultiplied source plus the target's remainder.
    const unsigned a = v0.a, keep = 255u - a;
    const unsigned pr = v0.r * a / 255u, pg = v0.g * a / 255u, pb = v0.b * a / 255u;
    // Red and blue at bits 0 and 16, green at 8, alpha (or nothing) at 24: two channels a multiply.
    const bool lanes = s.gShift == 8 && (s.rShift | s.bShift) == 16 && (s.rShift & s.bShift) == 0 &&
                       (!s.hasAlpha || s.aShift == 24);
    const uint32_t pre = (pr << s.rShift) | (pg << s.gShift) | (pb << s.bShift) | (s.hasAlpha ? a << 24 : 0u);
    for (int y = cy0; y < cy1; ++y) {
        // The span of the row inside all three edges.
        long long lo = cx0, hi = cx1 - 1;
        for (Edge& edge : e) {
            const long long w = edge.row + edge.bias; // at x = cx0
            if (edge.stepX > 0)
                lo = std::max(lo, cx0 + FloorDiv(-w + edge.stepX - 1, edge.stepX));
            else if (edge.stepX < 0)
                hi = std::min(hi, cx0 + FloorDiv(w, -edge.stepX));
            else if (w < 0)
                hi = lo - 1;
            edge.row += edge.stepY;
        }
        auto* row = reinterpret_cast<uint32_t*>(s.pixels + static_cast<ptrdiff_t>(y) * s.pitch);
        if (lanes) {
            if (lo <= hi) BlendSpan(row + lo, static_cast<int>(hi - lo + 1), pre, keep);
            continue;
        }
        for (long long x = lo; x <= hi; ++x) {
            const uint32_t d = row[x];
            const unsigned r = pr + keep * ((d >> s.rShift) & 255u) / 255u;
            const unsigned g = pg + keep * ((d >> s.gShift) & 255u) / 255u;
            const unsigned b = pb + keep * ((d >> s.bShift) & 255u) / 255u;
            uint32_t out = (r << s.rShift) | (g << s.gShift) | (b << s.bShift);
            if (s.hasAlpha) out |= (a + keep * ((d >> s.aShift) & 255u) / 255u) << s.aShift;
            row[x] = out;
        }
    }
}

} // namespace Engine
