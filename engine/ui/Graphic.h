// Base of every visible user-interface element: a colour, whether the pointer can hit it, and the mesh
// it fills in its rectangle (local units, uv with v = 0 at the top of the image). The colour is
// multiplied by a tint (button states) and the alpha of the canvas groups above it.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIMesh.h"
#include <memory>
#include <string>

namespace Engine {

class Camera;
class Canvas;
class RectTransform;
class Texture;

/// Sorting layer of the first canvas; a canvas draws on this plus its sorting order, above the world.
inline constexpr int UI_SORTING_LAYER = 1000000;

/// A renderer: the camera of its canvas draws it, in the canvas's order (the user-interface system sets
/// the sorting keys every frame).
class Graphic : public Renderer {
public:
    Graphic();
    Graphic* AsGraphic() override { return this; }

    Color color() const { return mColor; }
    void SetColor(Color c) { mColor = c; }
    /// When false the pointer passes through this graphic.
    bool m_RaycastTarget = true;

    RectTransform* rectTransform() const;
    /// The nearest enclosing canvas that draws on its own; null outside a canvas.
    Canvas* canvas() const;

    /// Fades the tint to the target over the duration (0: at once), in scaled or unscaled time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tint() const { return mTint; }
    /// Colour × tint × the canvas groups' alpha.
    Color EffectiveColor() const;

    /// True when the screen point hits this graphic and no canvas group above it lets the pointer
    /// through.
    virtual bool Raycast(Vector2 screen, const Camera* camera) const;
    /// Fills the mesh in local coordinates of the rectangle with vertex colour `color`.
    virtual void PopulateMesh(UIMesh& mesh, Color color) const;
    /// Image file the mesh samples; empty for flat colour.
    virtual std::string texture() const { return {}; }
    /// The loaded image to sample, or null (flat colour, or the file could not be loaded).
    virtual const Texture* drawTexture() const { return nullptr; }

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& bounds) const override;
    void Awake() override;
    void Update() override;

private:
    mutable UIMesh mScratch;
    mutable Ref<RectTransform> mRect;
    Color mColor = Color::white();
    Color mTint = Color::white();
    Color mTintFrom = Color::white();
    Color mTintTarget = Color::white();
    float mTintDuration = 0.0f;
    float mTintElapsed = 0.0f;
    bool mTintUnscaled = true;
};

} // namespace Engine
