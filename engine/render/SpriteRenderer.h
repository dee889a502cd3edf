// A sprite: a procedural shape (box, circle, rounded box, capsule, ring, polygon) in a colour, optionally
// filled with a PNG image; flips mirror it about its centre. Drawn by every camera that shows it, in
// sorting order, batched with its neighbours that use the same image.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include <memory>
#include <string>

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    /// Registers the animatable "color.r", "color.g", "color.b", "color.a".
    SpriteRenderer();
    /// Adds a plain shape sprite to `object`: the usual way scenes put coloured shapes together.
    static SpriteRenderer* AddShape(GameObject* object, SpriteShape shape, Vector2 size, Color color,
                                    int sortingOrder = 0);

    /// Shape, size (local units) and shape parameters.
    ShapeSpec m_Shape;
    /// Tint; multiplies the image when there is one.
    Color m_Color = Color::white();
    bool m_FlipX = false;
    bool m_FlipY = false;
    /// Image pixels per local unit, used by SetImage to size the sprite to its image.
    float m_PixelsPerUnit = 100.0f;

    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    /// Loads a PNG and sizes the sprite to it (pixels / m_PixelsPerUnit). A file that can't be read
    /// logs an error and leaves the plain shape in its colour.
    bool SetImage(const std::string& path);
    /// Uses a texture as it is (keeps the size).
    void SetTexture(std::shared_ptr<Texture> texture) { mTexture = std::move(texture); }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    std::shared_ptr<Texture> mTexture;
};

} // namespace Engine
