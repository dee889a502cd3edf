// Base of everything a camera draws (sprites, particles, labels, soft bodies, user-interface images):
// a sorting layer and order, and a Draw that appends triangles to the camera's draw list. Renderers of
// objects active in the hierarchy are drawn, lower layers first, then lower orders, then farther z.
#pragma once
#include "engine/base/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include <cstdint>

namespace Engine {

class Graphic;
class Label;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    /// Sorting layer; lower layers are drawn first.
    int m_SortingLayer = 0;
    /// Order within the layer; lower orders are drawn first.
    int m_SortingOrder = 0;
    /// Drawn after a darkened camera's darkness and lights, as it is: a glowing edge that shows in the
    /// dark without a light of its own. On cameras without darkness it draws in its order as usual.
    bool m_Glows = false;

    /// Appends this renderer's triangles; called once per camera that shows it, during Render.
    virtual void Draw(DrawList& list) = 0;
    /// World-space bounds for culling; false when unknown (always drawn).
    virtual bool GetWorldBounds(Rect& /*bounds*/) const { return false; }

    Renderer* AsRenderer() override { return this; }
    /// This renderer as a user-interface graphic or as a label, or null (canvases sort them out).
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Label* AsLabel() { return nullptr; }

    /// Creation sequence, the last sorting key (earlier first).
    uint64_t sequence() const { return mSequence; }

protected:
    /// Registers "color.r", "color.g", "color.b", "color.a" for a colour member of the renderer.
    void RegisterColorProperties(Color& color);

private:
    uint64_t mSequence;
};

/// Bounds of points mapped through an affine (for GetWorldBounds of boxes and discs).
Rect BoundsOf(const Affine2& map, Vector2 halfExtents, Vector2 center = {});

} // namespace Engine
