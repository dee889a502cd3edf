// Geometry produced by user-interface graphics: coloured, textured triangles. Graphics fill a mesh in
// their local coordinates; the canvas turns it into screen pixels for drawing.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <cmath>
#include <string>
#include <vector>

namespace Engine {

class Graphic;

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(Vector2 p, Vector2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    /// Area covered by the triangles (for checks of fill geometry).
    float Area() const {
        float sum = 0.0f;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    }
};

/// One graphic's triangles within a draw list.
struct UIDrawCommand {
    const Graphic* graphic = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    /// Image file to sample; empty for flat colour.
    std::string texture;
};

/// Screen-space geometry for a frame, in drawing order.
struct UIDrawList {
    UIMesh mesh;
    std::vector<UIDrawCommand> commands;
    void Clear() {
        mesh.Clear();
        commands.clear();
    }
};

} // namespace Engine
