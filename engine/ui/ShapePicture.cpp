/*
 * Builds a triangle fan for each shape in a mesh cached around the origin, then copies it into the
 * output with the rectangle's centre and the tint applied. Add and Clear mark the cache stale, and
 * PopulateMesh rebuilds it on its next call. A new tint or rectangle therefore needs just the
 * copy.
 */
#include "engine/ui/ShapePicture.h"
#include "engine/base/Mathf.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Pictures of shapes are small: fewer segments than a full-size image's ellipse still look round.
constexpr int ELLIPSE_SEGMENTS = 32;
constexpr int CORNER_SEGMENTS = 4;

/// A fan around the shape's centre through its outline, counter-clockwise.
void AddShape(UIMesh& mesh, const ShapePicture::Shape& s) {
    const Vector2 c = s.center;
    const Vector2 h = s.size * 0.5f;
    const int centre = mesh.AddVertex(c, {}, s.color);
    const int first = static_cast<int>(mesh.vertices.size());
    switch (s.kind) {
    case ImageShape::Rectangle:
        for (Vector2 d : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
            mesh.AddVertex({c.x + d.x * h.x, c.y + d.y * h.y}, {}, s.color);
        break;
    case ImageShape::Ellipse:
        for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / ELLIPSE_SEGMENTS;
            mesh.AddVertex({c.x + std::cos(a) * h.x, c.y + std::sin(a) * h.y}, {}, s.color);
        }
        break;
    case ImageShape::RoundedRectangle: {
        // Beyond half the shorter side the corner centres would cross: a 20 by 10 shape with
        // radius 8 gets 5.
        const float r = std::clamp(s.cornerRadius, 0.0f, std::min(h.x, h.y));
        const Vector2 corners[4] = {
            {h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
                // Corner 0, at the bottom right, sweeps from -90 to 0 degrees in steps of 22.5,
                // and each later corner starts where the last one ended.
                const float a = Mathf::PI * 0.5f *
                                (static_cast<float>(k) - 1.0f + static_cast<float>(i) / CORNER_SEGMENTS);
                mesh.AddVertex({c.x + corners[k].x + std::cos(a) * r, c.y + corners[k].y + std::sin(a) * r},
                               {}, s.color);
            }
        break;
    }
    }
    // Counts the outline without the centre vertex; the modulo below joins the last point to the
    // first.
    const int n = static_cast<int>(mesh.vertices.size()) - first;
    for (int i = 0; i < n; ++i)
        mesh.AddTriangle(centre, first + i, first + (i + 1) % n);
}

} // namespace

void ShapePicture::Add(const Shape& shape) {
    mShapes.push_back(shape);
    mLocalValid = false;
}

void ShapePicture::Clear() {
    mShapes.clear();
    mLocalValid = false;
}

void ShapePicture::PopulateMesh(UIMesh& mesh, Color color) const {
    if (!mLocalValid) {
        mLocal.Clear();
        for (const Shape& s : mShapes)
            AddShape(mLocal, s);
        mLocalValid = true;
    }
    const Vector2 centre = rectTransform()->rect().center();
    // Cached indices count from zero, so they are shifted past vertices already in the mesh.
    const int base = static_cast<int>(mesh.vertices.size());
    for (const UIVertex& v : mLocal.vertices)
        mesh.vertices.push_back({v.position + centre, v.uv, v.color * color});
    for (int i : mLocal.indices)
        mesh.indices.push_back(base + i);
}

} // namespace Engine
