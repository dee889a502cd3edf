// Base of every visible user-interface element: a colour, whether the pointer can hit it, and the mesh
// it fills in its rectangle. The colour is multiplied by a tint (button states) and the alpha of the
// canvas groups above it.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIMesh.h"
#include <string>

namespace Engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic();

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
    /// Text drawn in the rectangle by the backend (labels); empty for shapes.
    virtual std::string text() const { return {}; }
    virtual float fontSize() const { return 0.0f; }

    void Awake() override;
    void Update() override;

private:
    Color mColor = Color::white();
    Color mTint = Color::white();
    Color mTintFrom = Color::white();
    Color mTintTarget = Color::white();
    float mTintDuration = 0.0f;
    float mTintElapsed = 0.0f;
    bool mTintUnscaled = true;
};

} // namespace Engine
