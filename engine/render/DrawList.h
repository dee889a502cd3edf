// The triangle list that renderers fill for one camera: vertices are given in the renderer's local
// space and land in output pixels at once; consecutive runs with the same texture and blend mode share
// one backend draw call.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <cstdint>
#include <vector>

namespace Engine {

class RenderBackend;
class Texture;
class Transform;

enum class BlendMode : uint8_t {
    Alpha,    ///< straight alpha over the target
    Additive, ///< source × alpha added to the target
    Multiply, ///< target × source (the darkness layer)
    Brighten, ///< target × (source + 1 − source alpha): with alpha 0 it lifts the target (light above full
              ///< brightness), with alpha 1 it multiplies it
};

/// One vertex in output pixels (origin top-left, as the backends want it); colour in bytes.
struct RenderVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

/// 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `inner`: (this ∘ inner)(p) = this(inner(p)).
    Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Affine2 Inverse() const;
    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 TRS(Vector2 position, float zDegrees, Vector2 scale);
    /// Local-to-world map of a node (position, z rotation and lossy scale of the chain).
    static Affine2 FromTransform(const Transform& t);
};

/// Converts a colour channel in [0, 1] to a byte, clamped.
inline uint8_t ColorByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

/// Counters of one rendered frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
    int renderers = 0;
};

class DrawList {
public:
    /// Starts a run with this texture (null: untextured) and blend mode; a change ends the batch.
    void Begin(const Texture* texture, BlendMode blend = BlendMode::Alpha);
    /// Local space of the vertices that follow (the renderer's node); default is world space.
    void SetLocalToWorld(const Affine2& localToWorld) { mModel = mView * localToWorld; }
    /// Adds a vertex at a local position; the index refers to the current run until the next Begin.
    int Vertex(Vector2 local, Color color, Vector2 uv = {}) {
        const Vector2 p = mModel.Apply(local);
        // Shapes give every vertex the same colour: convert it to bytes once.
        if (!(color == mByteColor)) {
            mByteColor = color;
            mBytes[0] = ColorByte(color.r);
            mBytes[1] = ColorByte(color.g);
            mBytes[2] = ColorByte(color.b);
            mBytes[3] = ColorByte(color.a);
        }
        mVertices.push_back({p.x, p.y, mBytes[0], mBytes[1], mBytes[2], mBytes[3], uv.x, uv.y});
        return static_cast<int>(mVertices.size()) - 1;
    }
    void Triangle(int i0, int i1, int i2) {
        mIndices.push_back(i0);
        mIndices.push_back(i1);
        mIndices.push_back(i2);
    }
    /// A filled outline as a fan of triangles from `center` (the first vertex), all of one colour, with
    /// texture coordinates from `uv`; the same vertices and triangles as adding them one by one.
    template <typename Uv> void Fan(Vector2 center, const Vector2* outline, size_t count, Color color, Uv uv);
    /// Quad from corners bottom-left, bottom-right, top-right, top-left; uv spans the image when none given.
    void Quad(const Vector2 corners[4], Color color, const Vector2* uvs = nullptr);

    /// Output pixels per world unit of the current camera (text picks its glyph size from it).
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    /// Whether pixels are produced at all (false on the null backend: text skips rasterizing).
    bool rasterizes() const { return mRasterizes; }

    // Used by the render system.
    void Reset(RenderBackend* backend, const Affine2& worldToPixels, float pixelsPerUnit, bool rasterizes);
    void Flush();
    RenderStats& stats() { return mStats; }

private:
    RenderBackend* mBackend = nullptr;
    const Texture* mTexture = nullptr;
    uint32_t mTextureId = 0;
    BlendMode mBlend = BlendMode::Alpha;
    Affine2 mView;
    Affine2 mModel;
    float mPixelsPerUnit = 1.0f;
    bool mRasterizes = false;
    Color mByteColor = Color::black();
    uint8_t mBytes[4] = {0, 0, 0, 255};
    std::vector<RenderVertex> mVertices;
    std::vector<int> mIndices;
    RenderStats mStats;
};

template <typename Uv>
void DrawList::Fan(Vector2 center, const Vector2* outline, size_t count, Color color, Uv uv) {
    if (count < 3) return;
    // One pass over storage sized up front: no colour test or capacity check per vertex.
    const uint8_t r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b),
                  a = ColorByte(color.a);
    const size_t first = mVertices.size();
    mVertices.resize(first + count + 1);
    RenderVertex* v = mVertices.data() + first;
    auto put = [&](RenderVertex& out, Vector2 local) {
        const Vector2 p = mModel.Apply(local);
        const Vector2 t = uv(local);
        out = {p.x, p.y, r, g, b, a, t.x, t.y};
    };
    put(v[0], center);
    for (size_t i = 0; i < count; ++i)
        put(v[i + 1], outline[i]);
    const size_t firstIndex = mIndices.size();
    mIndices.resize(firstIndex + 3 * count);
    int* idx = mIndices.data() + firstIndex;
    const int c = static_cast<int>(first);
    for (size_t i = 0; i < count; ++i) {
        idx[3 * i] = c;
        idx[3 * i + 1] = c + 1 + static_cast<int>(i);
        idx[3 * i + 2] = c + 1 + static_cast<int>(i + 1 < count ? i + 1 : 0); // no division per index
    }
}

} // namespace Engine
