/*
 * Draws the box as a fan of triangles from one centre vertex to an outline of four quarter
 * circles. Brightness is computed per vertex from its height, and the gradient comes from blending
 * between them.
 */
#include "ui/RoundedBox.h"
#include "engine/base/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"
#include <algorithm>
#include <cmath>

namespace Plonkett::UI {

namespace {
constexpr int CORNER_SEGMENTS = 8;

Engine::Color Shade(Engine::Color c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}
} // namespace

void RoundedBox::PopulateMesh(Engine::UIMesh& mesh, Engine::Color color) const {
    const Engine::Rect r = rectTransform() ? rectTransform()->rect() : Engine::Rect{};
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // A radius of half the shorter side gives a pill; 0 puts each corner's points on one spot and
    // leaves a plain rectangle.
    const float radius = std::clamp(m_Radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    auto colorAt = [&](float y) {
        const float t = (y - r.y) / r.height; // 0 at the bottom, 1 at the top
        // With a sheen of 0.12 the factor runs from 0.88 at the bottom through 1 in the middle to
        // 1.12 at the top.
        return Shade(color, 1.0f - m_Sheen + 2.0f * m_Sheen * t);
    };
    const Engine::Vector2 centre = r.center();
    const int c = mesh.AddVertex(centre, {0.5f, 0.5f}, colorAt(centre.y));
    const int first = static_cast<int>(mesh.vertices.size());
    // Corner centres counter-clockwise from the bottom right, each sweeping a quarter turn.
    const Engine::Vector2 corners[4] = {{r.xMax() - radius, r.yMin() + radius},
                                        {r.xMax() - radius, r.yMax() - radius},
                                        {r.xMin() + radius, r.yMax() - radius},
                                        {r.xMin() + radius, r.yMin() + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            // Corner 0 sweeps from -90 to 0 degrees, and each next one starts where the last
            // ended.
            const float a = Engine::Mathf::PI * 0.5f *
                            (static_cast<float>(k) - 1.0f + static_cast<float>(i) / CORNER_SEGMENTS);
            const Engine::Vector2 p{corners[k].x + std::cos(a) * radius, corners[k].y + std::sin(a) * radius};
            mesh.AddVertex(p, {0.5f, 0.5f}, colorAt(p.y));
        }
    // Nine points per corner make 36; the modulo joins the last to the first.
    const int n = static_cast<int>(mesh.vertices.size()) - first;
    for (int i = 0; i < n; ++i)
        mesh.AddTriangle(c, first + i, first + (i + 1) % n);
}

} // namespace Plonkett::UI
