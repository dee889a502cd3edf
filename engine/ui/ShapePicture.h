// A user-interface graphic made of many flat shapes (rectangles, ellipses, rounded rectangles) in one
// mesh: a picture drawn from shapes without an object, a layout pass and a draw per shape. Shapes are
// placed in local units from the centre of the graphic's rectangle, each in its own colour times the
// graphic's colour (so tints and group fades reach all of them). Drawn in the order added.
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include <vector>

namespace Engine {

class ShapePicture : public Graphic {
public:
    struct Shape {
        ImageShape kind = ImageShape::Rectangle;
        Vector2 center;
        Vector2 size;
        Color color = Color::white();
        /// Corner radius of a rounded rectangle, clamped to half its shorter side.
        float cornerRadius = 0.0f;
    };

    ShapePicture() { m_RaycastTarget = false; }
    /// Adds a shape on top of the others.
    void Add(const Shape& shape);
    void Clear();
    const std::vector<Shape>& shapes() const { return mShapes; }

    void PopulateMesh(UIMesh& mesh, Color color) const override;

private:
    std::vector<Shape> mShapes;
    /// The shapes' triangles around the rectangle's centre, made again after a change.
    mutable UIMesh mLocal;
    mutable bool mLocalValid = false;
};

} // namespace Engine
