#include "engine/render/Shapes.h"
#include "engine/render/DrawList.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace Engine::Shapes {

namespace {

std::vector<Vector2> MakeUnitCircle(int n) {
    std::vector<Vector2> t;
    t.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * Mathf::PI;
        t.push_back({std::cos(a), std::sin(a)});
    }
    return t;
}

// The most segments SegmentsFor gives, and so the most a round outline asks for.
constexpr int MAX_SEGMENTS = 96;

// cos/sin of i / n of a turn, for i in [0, n): outlines reuse them instead of calling the maths library.
// Every table up to MAX_SEGMENTS is made on first use, so that drawing later allocates nothing and a
// table handed out is never moved by the making of another; polygons with more sides get theirs once.
const std::vector<Vector2>& UnitCircle(int n) {
    static const std::vector<std::vector<Vector2>> tables = [] {
        std::vector<std::vector<Vector2>> all;
        for (int i = 0; i <= MAX_SEGMENTS; ++i)
            all.push_back(MakeUnitCircle(i));
        return all;
    }();
    if (n >= 0 && n <= MAX_SEGMENTS) return tables[static_cast<size_t>(n)];
    static std::map<int, std::vector<Vector2>> larger;
    std::vector<Vector2>& t = larger[n];
    if (t.empty()) t = MakeUnitCircle(n);
    return t;
}

// Texture coordinates over a size box about the origin; the reciprocals are taken once per shape, as
// two divisions per vertex were most of the cost of a fan.
struct UvMap {
    explicit UvMap(Vector2 size)
        : sx(size.x != 0.0f ? 1.0f / size.x : 0.0f), sy(size.y != 0.0f ? 1.0f / size.y : 0.0f) {}
    Vector2 operator()(Vector2 p) const { return {p.x * sx + 0.5f, 0.5f - p.y * sy}; }
    float sx, sy;
};

// Outline of a rounded rectangle, counter-clockwise, `seg` segments per corner.
void RoundedOutline(Vector2 half, float radius, int seg, std::vector<Vector2>& out) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vector2 centers[4] = {{half.x - radius, half.y - radius},
                                {-half.x + radius, half.y - radius},
                                {-half.x + radius, -half.y + radius},
                                {half.x - radius, -half.y + radius}};
    const std::vector<Vector2>& unit = UnitCircle(seg * 4);
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i)
            out.push_back(centers[c] + unit[static_cast<size_t>((c * seg + i) % (seg * 4))] * radius);
}

void Ellipse(Vector2 half, int seg, std::vector<Vector2>& out) {
    for (Vector2 u : UnitCircle(seg))
        out.push_back({u.x * half.x, u.y * half.y});
}

} // namespace

int SegmentsFor(float pixelRadius) {
    return std::clamp(static_cast<int>(std::sqrt(std::max(pixelRadius, 0.0f)) * 4.0f), 10, MAX_SEGMENTS);
}

Vector2 HalfExtents(const ShapeSpec& spec) {
    if (spec.shape == SpriteShape::Polygon && !spec.points.empty()) {
        Vector2 h;
        for (Vector2 p : spec.points)
            h = {std::max(h.x, std::fabs(p.x)), std::max(h.y, std::fabs(p.y))};
        return h;
    }
    return {std::fabs(spec.size.x) * 0.5f, std::fabs(spec.size.y) * 0.5f};
}

void FillFan(DrawList& list, Vector2 center, const std::vector<Vector2>& outline, Color color,
             Vector2 uvSize) {
    list.Fan(center, outline.data(), outline.size(), color, UvMap(uvSize));
}

void Fill(DrawList& list, const ShapeSpec& spec, Color color, float pixelScale) {
    const Vector2 half{spec.size.x * 0.5f, spec.size.y * 0.5f};
    const float pixelRadius = std::max(std::fabs(half.x), std::fabs(half.y)) * pixelScale;
    thread_local std::vector<Vector2> outline;
    outline.clear();
    switch (spec.shape) {
    case SpriteShape::Box: {
        const Vector2 corners[4] = {
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        list.Quad(corners, color);
        return;
    }
    case SpriteShape::Circle:
        Ellipse(half, SegmentsFor(pixelRadius), outline);
        break;
    case SpriteShape::RoundedBox:
    case SpriteShape::Capsule: {
        const float r = spec.shape == SpriteShape::Capsule ? std::min(std::fabs(half.x), std::fabs(half.y))
                                                           : spec.cornerRadius;
        const int seg = std::max(2, SegmentsFor(r * pixelScale) / 4);
        RoundedOutline({std::fabs(half.x), std::fabs(half.y)}, r, seg, outline);
        break;
    }
    case SpriteShape::Ring: {
        const int seg = SegmentsFor(pixelRadius);
        const float inner = 1.0f - Mathf::Clamp(spec.ringThickness, 0.001f, 1.0f);
        const UvMap uv(spec.size);
        const std::vector<Vector2>& unit = UnitCircle(seg);
        int firstOuter = -1, firstInner = -1, prevOuter = -1, prevInner = -1;
        for (int i = 0; i <= seg; ++i) {
            int o, n;
            if (i == seg) {
                o = firstOuter;
                n = firstInner;
            } else {
                const Vector2 u = unit[static_cast<size_t>(i)];
                const Vector2 po{u.x * half.x, u.y * half.y};
                const Vector2 pi = po * inner;
                o = list.Vertex(po, color, uv(po));
                n = list.Vertex(pi, color, uv(pi));
                if (i == 0) {
                    firstOuter = o;
                    firstInner = n;
                }
            }
            if (i > 0) {
                list.Triangle(prevOuter, o, n);
                list.Triangle(prevOuter, n, prevInner);
            }
            prevOuter = o;
            prevInner = n;
        }
        return;
    }
    case SpriteShape::Polygon:
        if (!spec.points.empty()) {
            Vector2 centroid;
            for (Vector2 p : spec.points)
                centroid += p;
            centroid /= static_cast<float>(spec.points.size());
            FillFan(list, centroid, spec.points, color, spec.size);
            return;
        }
        // First corner points up (a quarter turn on) so that a triangle stands on its base.
        for (Vector2 u : UnitCircle(std::max(3, spec.polygonSides)))
            outline.push_back({-u.y * half.x, u.x * half.y});
        break;
    }
    FillFan(list, {}, outline, color, spec.size);
}

} // namespace Engine::Shapes
