// An orthographic 2D camera: it shows orthographicSize world units above and below its centre, with
// the aspect of its viewport on the output. Screen points are output pixels with the origin at the
// bottom-left and y up; viewport points run from (0, 0) bottom-left to (1, 1) top-right of the camera's
// viewport. For points, z is the distance in front of the camera (world z minus the camera's z).
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include <cstdint>
#include <vector>

namespace Engine {

class Camera final : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Camera();
    ~Camera() override;

    /// Half the visible height in world units.
    float m_OrthographicSize = 5.0f;
    Color m_BackgroundColor = {0.05f, 0.055f, 0.09f, 1.0f};
    /// SolidColor fills the viewport first; Nothing draws over the cameras before (overlays).
    ClearFlags m_ClearFlags = ClearFlags::SolidColor;
    /// Normalized viewport on the output: x, y from the bottom-left, width and height in [0, 1].
    Rect m_ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Cameras draw in increasing depth.
    float m_Depth = 0.0f;
    /// Bit n set shows objects on layer n.
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    /// 0 leaves the picture as it is; 1 is black except where lights shine.
    float m_Darkness = 0.0f;
    /// Pixel art: above 0, the camera draws its picture at about this many rows (the largest whole
    /// fraction of the viewport's height that keeps at least as many) and scales it up with nearest
    /// filtering; labels are drawn afterwards at the output's resolution, so text stays sharp.
    /// Backends that draw nothing skip it. 0 draws at the output's resolution.
    int m_PixelRows = 0;
    /// With m_PixelRows: every pixel of the small picture becomes the nearest of these colours (alpha
    /// is kept). Empty keeps every colour.
    std::vector<Color> m_Palette;

    /// The camera tagged "MainCamera" that is enabled, else the first enabled camera by depth; or null.
    static Camera* main();

    /// Width over height of the viewport in output pixels.
    float aspect() const;
    /// The viewport in output pixels, origin bottom-left.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Output pixels per world unit.
    float pixelsPerUnit() const;
    /// The visible world rectangle (axis-aligned bounds when the camera is turned).
    Rect WorldViewRect() const;
    /// True when the object's layer is in the culling mask.
    bool Shows(const GameObject& object) const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// World xy to screen pixels (bottom-left origin) as one affine map.
    Affine2 WorldToScreenMatrix() const;
    Affine2 WorldToViewportMatrix() const;

    /// Everything above that depends only on the pose, size, viewport and output, in one read (the
    /// renderer needs most of it per camera and frame). Valid until the camera or the output changes.
    struct Maps {
        Rect pixelRect;
        float aspect = 1.0f;
        float pixelsPerUnit = 1.0f;
        Affine2 worldToViewport;
        Affine2 viewportToWorld;
        Affine2 worldToScreen;
        Affine2 screenToWorld;
        Rect worldView;
    };
    const Maps& maps() const;

private:
    // The maps are kept with the inputs they were made from and made again when any input differs
    // bit for bit.
    struct Inputs {
        Vector3 position;
        Quaternion rotation;
        float orthographicSize = 0.0f;
        Rect viewport;
        float outputWidth = 0.0f;
        float outputHeight = 0.0f;
    };
    mutable Inputs mInputs;
    mutable Maps mMaps;
    mutable bool mMapsValid = false;
};

} // namespace Engine
