/*
 * Builds the triangles of an image shape, whole or partly filled, and loads its texture on demand.
 * Whole shapes and horizontal fills go through Outline, are cut by ClipX if needed, and become a
 * fan around one outline vertex. Partial radial fills instead collect the angles where the outline
 * bends, turn them into edge points and fan them around the centre. Both routes share per-thread
 * scratch vectors and derive texture coordinates from the position in the full rectangle, so a
 * partial fill reveals the image rather than squeezing it.
 */
#include "engine/ui/Image.h"
#include "engine/base/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <vector>

namespace Engine {

namespace {

constexpr int ELLIPSE_SEGMENTS = 64;
constexpr float TWO_PI = Mathf::PI * 2.0f;

// Each corner gets one point more than this, 9, so a rounded outline has 36 points.
constexpr int CORNER_SEGMENTS = 8;

/// Outline of a convex shape, counter-clockwise, into `pts` (cleared first).
void Outline(ImageShape shape, const Rect& r, float cornerRadius, std::vector<Vector2>& pts) {
    pts.clear();
    if (shape == ImageShape::RoundedRectangle) {
        // A 100 by 20 rectangle with radius 16 is held to 10, which makes its short sides half
        // circles. std::clamp needs a non-negative upper bound; PopulateMesh has already turned
        // away empty rectangles.
        const float radius = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
        // A zero radius would put nine identical points on each corner, so the plain four-point
        // outline is used.
        if (radius <= 0.0f) return Outline(ImageShape::Rectangle, r, 0.0f, pts);
        const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                                    {r.xMax() - radius, r.yMax() - radius},
                                    {r.xMin() + radius, r.yMax() - radius},
                                    {r.xMin() + radius, r.yMin() + radius}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
                // Corner 0 is the bottom right and sweeps from -90 to 0 degrees, corner 1 the top
                // right from 0 to 90, and so on. The order of the centres must match these angles,
                // or the outline would cross itself.
                const float a = Mathf::PI * 0.5f *
                                (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / CORNER_SEGMENTS);
                pts.push_back(
                    {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
            }
        return;
    }
    if (shape == ImageShape::Rectangle) {
        pts.insert(pts.end(), {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}});
        return;
    }
    Vector2 c = r.center();
    for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
        float a = TWO_PI * static_cast<float>(i) / ELLIPSE_SEGMENTS;
        pts.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
    }
}

/// Keeps the part of a convex polygon with sign * (x - cut) >= 0, into `out` (cleared first).
void ClipX(const std::vector<Vector2>& poly, float cut, float sign, std::vector<Vector2>& out) {
    // Walks the edges, keeping inside points and adding a point wherever an edge crosses the cut.
    // `out` must be a different vector from `poly`, since it is cleared before `poly` is read.
    out.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = sign * (a.x - cut), db = sign * (b.x - cut);
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // One end is inside and the other is not, so da - db cannot be zero. With cut 30 and
            // sign -1, an edge from x = 0 to x = 100 has da = 30 and db = -70, so t = 0.3 and the
            // new point is at x = 30.
            float t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
}

/// Point on the shape's edge in the direction of angle a from the centre.
Vector2 EdgePoint(ImageShape shape, const Rect& r, float a) {
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    Vector2 d{std::cos(a), std::sin(a)};
    // Here the angle is the ellipse's curve parameter, as in Outline and KeyAngles, so the points
    // fall on the same rim even when width and height differ.
    if (shape == ImageShape::Ellipse) return {c.x + d.x * hw, c.y + d.y * hh};
    // Distance along the ray to the vertical and the horizontal sides; the nearer one is the edge.
    // The huge value stands in for a side the ray runs parallel to and avoids dividing by almost
    // zero.
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + d.x * t, c.y + d.y * t};
}

/// Angles where the outline bends (rectangle corners, ellipse segment ends), into `k` (cleared first).
void KeyAngles(ImageShape shape, const Rect& r, std::vector<float>& k) {
    k.clear();
    if (shape != ImageShape::Ellipse) {
        float hw = r.width * 0.5f, hh = r.height * 0.5f;
        k.insert(k.end(),
                 {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)});
    } else {
        for (int i = 0; i < ELLIPSE_SEGMENTS; ++i)
            k.push_back(TWO_PI * static_cast<float>(i) / ELLIPSE_SEGMENTS);
    }
}

float OriginAngle(FillOrigin o) {
    switch (o) {
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Top:
        return Mathf::PI * 0.5f;
    case FillOrigin::Left:
        return Mathf::PI;
    case FillOrigin::Bottom:
        break;
    }
    return -Mathf::PI * 0.5f;
}

/// Image coordinates of a local point: u left to right, v top to bottom.
Vector2 Uv(const Rect& r, Vector2 p) {
    return {r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? 1.0f - (p.y - r.y) / r.height : 0.0f};
}

void AddFan(UIMesh& mesh, const Rect& r, Vector2 centre, const std::vector<Vector2>& rim, bool closed,
            Color color) {
    if (rim.size() < 2) return;
    int c = mesh.AddVertex(centre, Uv(r, centre), color);
    int first = static_cast<int>(mesh.vertices.size());
    for (Vector2 p : rim)
        mesh.AddVertex(p, Uv(r, p), color);
    int n = static_cast<int>(rim.size());
    for (int i = 0; i + 1 < n; ++i)
        mesh.AddTriangle(c, first + i, first + i + 1);
    if (closed) mesh.AddTriangle(c, first + n - 1, first);
}

/// Working storage of PopulateMesh, kept between calls so that steady frames do not allocate.
struct Scratch {
    std::vector<Vector2> outline, clipped, rim;
    std::vector<float> keys, offsets;
};

// The returned storage is shared by every image on the thread, so its contents last only until the
// next PopulateMesh there.
Scratch& ScratchSpace() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

Image::Image() {
    RegisterFloatProperty(
        "fillAmount", [this] { return mFillAmount; }, [this](float v) { SetFillAmount(v); });
}

const Texture* Image::drawTexture() const {
    if (m_Texture.empty()) return nullptr;
    if (m_Texture != mLoadedPath) {
        // The path is recorded before the load, so a null result is remembered for it too.
        mLoadedPath = m_Texture;
        mLoaded = Texture::Load(m_Texture);
    }
    return mLoaded.get();
}

void Image::SetFillAmount(float amount) {
    mFillAmount = Mathf::Clamp01(amount);
}

void Image::PopulateMesh(UIMesh& mesh, Color color) const {
    Rect r = rectTransform()->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    bool filled = m_Type == ImageType::Filled;
    if (filled && mFillAmount <= 0.0f) return;
    // A radial fill at 1 also comes here and shows the complete outline, rounded corners included.
    if (!filled || mFillAmount >= 1.0f || m_FillMethod == FillMethod::Horizontal) {
        Scratch& scratch = ScratchSpace();
        Outline(m_Shape, r, m_CornerRadius, scratch.outline);
        std::vector<Vector2>* shape = &scratch.outline;
        if (filled && mFillAmount < 1.0f) {
            bool fromRight = m_FillOrigin == FillOrigin::Right;
            float cut = fromRight ? r.xMax() - r.width * mFillAmount : r.xMin() + r.width * mFillAmount;
            // With x from -100 to 100 and a fill of 0.25, the left origin keeps x <= -50 and the
            // right origin keeps x >= 50. Any origin other than Right fills from the left.
            ClipX(scratch.outline, cut, fromRight ? 1.0f : -1.0f, scratch.clipped);
            shape = &scratch.clipped;
        }
        std::vector<Vector2>& poly = *shape;
        if (poly.size() < 3) return;
        // Fan from the top-left-most corner: a rectangle then splits from top-left to bottom-right,
        // the diagonal SDL's software renderer draws correctly when it blits textured rectangles.
        size_t start = 0;
        for (size_t i = 1; i < poly.size(); ++i)
            if (poly[i].y - poly[i].x > poly[start].y - poly[start].x) start = i;
        // Rotating changes only which vertex comes first; the winding stays the same.
        std::rotate(poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(start), poly.end());
        int first = static_cast<int>(mesh.vertices.size());
        for (Vector2 p : poly)
            mesh.AddVertex(p, Uv(r, p), color);
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            mesh.AddTriangle(first, first + i, first + i + 1);
        return;
    }
    // Radial: a fan from the centre over the swept angle, bending at the outline's key angles.
    float start = OriginAngle(m_FillOrigin);
    float sweep = mFillAmount * TWO_PI;
    float dir = m_FillClockwise ? -1.0f : 1.0f;
    Scratch& scratch = ScratchSpace();
    KeyAngles(m_Shape, r, scratch.keys);
    std::vector<float>& offsets = scratch.offsets;
    offsets.clear();
    for (float k : scratch.keys) {
        // Turns a key angle into its distance from the start in the fill direction, within [0,
        // 2π). The four added turns keep the fmod argument positive. Filling clockwise from the
        // bottom (-90 degrees), a square's top-left corner at 135 gives -225 + 1440 = 1215, which
        // leaves 135.
        float off = std::fmod((k - start) * dir + 4.0f * TWO_PI, TWO_PI);
        // Keys at either end of the sweep are left out because the rim adds those two points
        // itself.
        if (off > 1e-5f && off < sweep - 1e-5f) offsets.push_back(off);
    }
    // The keys are listed by angle, not by distance from the start, so the fan would fold over
    // itself unsorted.
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vector2>& rim = scratch.rim;
    rim.assign(1, EdgePoint(m_Shape, r, start));
    for (float off : offsets)
        rim.push_back(EdgePoint(m_Shape, r, start + dir * off));
    rim.push_back(EdgePoint(m_Shape, r, start + dir * sweep));
    // A square half filled clockwise from the bottom keeps the offsets 45 and 135 degrees, so four
    // rim points make three triangles. The rim stays open because the unfilled part lies between
    // its ends.
    AddFan(mesh, r, r.center(), rim, false, color);
}

} // namespace Engine
