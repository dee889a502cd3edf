// A user-interface image: a procedural shape (rectangle or ellipse) or a PNG, drawn whole or filled
// horizontally or radially by a fill amount in [0, 1].
#pragma once
#include "engine/ui/Graphic.h"

namespace Engine {

/// RoundedRectangle rounds its corners by m_CornerRadius (local units); radial fills treat it as a rectangle.
enum class ImageShape { Rectangle, Ellipse, RoundedRectangle };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Radial360 };
/// Where a fill starts: horizontal fills use Left or Right; radial fills any of the four.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
public:
    Image();

    ImageShape m_Shape = ImageShape::Rectangle;
    /// Corner radius of RoundedRectangle, clamped to half the shorter side.
    float m_CornerRadius = 16.0f;
    /// PNG under the assets folder; empty draws the shape in flat colour.
    std::string m_Texture;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    FillOrigin m_FillOrigin = FillOrigin::Bottom;
    bool m_FillClockwise = true;

    float fillAmount() const { return mFillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);

    void PopulateMesh(UIMesh& mesh, Color color) const override;
    std::string texture() const override { return m_Texture; }
    const Texture* drawTexture() const override;

private:
    // Loaded on first draw; a path that failed is not tried again every frame.
    mutable std::shared_ptr<Texture> mLoaded;
    mutable std::string mLoadedPath;
    float mFillAmount = 1.0f;
};

} // namespace Engine
