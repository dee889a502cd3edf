#include "engine/render/DrawList.h"
#include "engine/base/Quaternion.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Batches are cut at this many vertices so a run never grows without bound.
constexpr size_t MAX_BATCH_VERTICES = 1u << 16;
} // namespace

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-20f) return {};
    const float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vector2 position, float zDegrees, Vector2 scale) {
    const float rad = zDegrees * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2 Affine2::FromTransform(const Transform& t) {
    // The xy block of the rotation matrix: exact for turns about z, and the orthographic view of any
    // other rotation, without going through Euler angles.
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 p = t.position();
    return {(1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * s.x,
            2.0f * (q.x * q.y + q.w * q.z) * s.x,
            2.0f * (q.x * q.y - q.w * q.z) * s.y,
            (1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * s.y,
            p.x,
            p.y};
}

void DrawList::Reset(RenderBackend* backend, const Affine2& worldToPixels, float pixelsPerUnit,
                     bool rasterizes) {
    Flush();
    mBackend = backend;
    mView = worldToPixels;
    mModel = worldToPixels;
    mPixelsPerUnit = pixelsPerUnit;
    mRasterizes = rasterizes;
    mTexture = nullptr;
    mTextureId = 0;
    mBlend = BlendMode::Alpha;
}

void DrawList::Begin(const Texture* texture, BlendMode blend) {
    // New pixels in the texture (glyphs) must reach the backend before the batch that uses them.
    if (texture != mTexture || blend != mBlend || mVertices.size() > MAX_BATCH_VERTICES ||
        (texture && texture->dirty())) {
        Flush();
        mTexture = texture;
        mBlend = blend;
        mTextureId = texture ? texture->BackendId() : 0;
    }
    mModel = mView;
}

void DrawList::Quad(const Vector2 corners[4], Color color, const Vector2* uvs) {
    static const Vector2 unit[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Vector2* uv = uvs ? uvs : unit;
    const int i0 = Vertex(corners[0], color, uv[0]);
    const int i1 = Vertex(corners[1], color, uv[1]);
    const int i2 = Vertex(corners[2], color, uv[2]);
    const int i3 = Vertex(corners[3], color, uv[3]);
    // Split along the diagonal from the top-left to the bottom-right pixel corner: SDL's software
    // renderer draws axis-aligned textured quads as blits and gets the other diagonal wrong.
    auto key = [this](int i) {
        return mVertices[static_cast<size_t>(i)].x + mVertices[static_cast<size_t>(i)].y;
    };
    const int first = std::min({i0, i1, i2, i3}, [&](int a, int b) { return key(a) < key(b); });
    if (first == i0 || first == i2) {
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    } else {
        Triangle(i1, i2, i3);
        Triangle(i1, i3, i0);
    }
}

void DrawList::Flush() {
    if (!mIndices.empty() && mBackend) {
        mBackend->DrawGeometry(mTextureId, mBlend, mVertices.data(), static_cast<int>(mVertices.size()),
                               mIndices.data(), static_cast<int>(mIndices.size()));
        mStats.drawCalls += 1;
        mStats.triangles += static_cast<int>(mIndices.size() / 3);
        mStats.vertices += static_cast<int>(mVertices.size());
    }
    mVertices.clear();
    mIndices.clear();
}

} // namespace Engine
