/*
 * Draws one shape in the node's frame; SetImage writes the size that both Draw and the bounds read
 * afterwards.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include <cmath>

namespace Engine {

SpriteRenderer::SpriteRenderer() {
    RegisterColorProperties(m_Color);
}

SpriteRenderer* SpriteRenderer::AddShape(GameObject* object, SpriteShape shape, Vector2 size, Color color,
                                         int sortingOrder) {
    auto* s = object->AddComponent<SpriteRenderer>();
    s->m_Shape.shape = shape;
    s->m_Shape.size = size;
    s->m_Color = color;
    s->m_SortingOrder = sortingOrder;
    return s;
}

bool SpriteRenderer::SetImage(const std::string& path) {
    // A failed load also drops the previous image, while the size stays as it was.
    mTexture = Texture::Load(path);
    if (!mTexture) return false;
    // Zero or negative falls back to 100, so a 200-pixel-wide image becomes 2 units wide.
    const float ppu = m_PixelsPerUnit > 0.0f ? m_PixelsPerUnit : 100.0f;
    m_Shape.size = {static_cast<float>(mTexture->width()) / ppu,
                    static_cast<float>(mTexture->height()) / ppu};
    return true;
}

void SpriteRenderer::Draw(DrawList& list) {
    list.Begin(mTexture.get(), BlendMode::Alpha);
    Affine2 model = Affine2::FromTransform(transform());
    // Multiplied on the right, the mirroring happens in local space, before the node's rotation.
    if (m_FlipX || m_FlipY)
        model = model * Affine2::TRS({}, 0.0f, {m_FlipX ? -1.0f : 1.0f, m_FlipY ? -1.0f : 1.0f});
    list.SetLocalToWorld(model);
    // Root of the area scale: 2 by 8 gives 4. One flip makes the determinant negative, hence fabs.
    const float scale = std::sqrt(std::fabs(model.a * model.d - model.b * model.c));
    Shapes::Fill(list, m_Shape, m_Color, scale * list.pixelsPerUnit());
}

bool SpriteRenderer::GetWorldBounds(Rect& bounds) const {
    // Flips can be left out, as the half extents are symmetric about the origin.
    bounds = BoundsOf(Affine2::FromTransform(transform()), Shapes::HalfExtents(m_Shape));
    return true;
}

} // namespace Engine
