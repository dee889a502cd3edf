/*
 * Registers cameras with the render system and converts points between world, viewport and screen
 * space. The conversions and size queries draw on one cached set of maps, which is rebuilt on the
 * first read after the pose, size, viewport or output changes. No setter has to announce a change,
 * since each read compares the current inputs with the cached ones. Depth stays outside the 2D
 * maps and is carried separately as an offset from the camera's z.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include <algorithm>
#include <cstring>

namespace Engine {

Camera::Camera() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->AddCamera(this);
}

Camera::~Camera() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCamera(this);
}

// A tagged camera wins even when it comes later in the active list; among several tagged ones the
// first in that list is returned.
Camera* Camera::main() {
    RenderSystem* rs = RenderSystem::Find();
    if (!rs) return nullptr;
    const std::vector<Camera*>& cams = rs->ActiveCameras();
    for (Camera* c : cams)
        if (c->gameObject()->tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

const Camera::Maps& Camera::maps() const {
    Inputs in;
    in.outputWidth = 1280.0f;
    in.outputHeight = 720.0f;
    if (RenderSystem* rs = RenderSystem::Find()) {
        int w = 0, h = 0;
        rs->outputSize(w, h);
        in.outputWidth = static_cast<float>(w);
        in.outputHeight = static_cast<float>(h);
    }
    in.position = transform().position();
    in.rotation = transform().rotation();
    in.orthographicSize = m_OrthographicSize;
    in.viewport = m_ViewportRect;
    // Whatever the maps depend on must be a field of Inputs, or a change to it leaves them stale.
    // The bytewise test also needs Inputs free of padding.
    if (mMapsValid && std::memcmp(&in, &mInputs, sizeof(Inputs)) == 0) return mMaps;
    mInputs = in;
    mMapsValid = true;

    Maps& d = mMaps;
    const float w = in.outputWidth, h = in.outputHeight;
    const float x0 = Mathf::Clamp01(m_ViewportRect.x), y0 = Mathf::Clamp01(m_ViewportRect.y);
    const float x1 = Mathf::Clamp01(m_ViewportRect.xMax()), y1 = Mathf::Clamp01(m_ViewportRect.yMax());
    // Edges are clamped to the output and kept in order, so the size cannot go negative. On a
    // 1280-pixel output, x 0.5 with width 0.75 covers pixels 640 to 1280.
    const Rect r = Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
    d.pixelRect = r;
    d.aspect = r.height > 0.0f ? r.width / r.height : 1.0f;
    // The floor keeps a zero or negative size from causing a division by zero below.
    const float size = std::max(m_OrthographicSize, 1e-4f);
    // Size 5 on a 720-pixel viewport gives 720 / 10 = 72 pixels per unit.
    d.pixelsPerUnit = r.height / (2.0f * size);
    const Vector2 scale{1.0f / (2.0f * size * d.aspect), 1.0f / (2.0f * size)};
    // Scale is fixed at 1, so scaling the camera's node does not zoom the view.
    const Affine2 cameraToWorld = Affine2::TRS(in.position, in.rotation.eulerAngles().z, {1, 1});
    // The 0.5 offsets put the camera's centre mid-viewport: at size 5, a point 5 units above it
    // gets y = 5 / 10 + 0.5 = 1.
    d.worldToViewport = Affine2{scale.x, 0, 0, scale.y, 0.5f, 0.5f} * cameraToWorld.Inverse();
    d.viewportToWorld = d.worldToViewport.Inverse();
    d.worldToScreen = Affine2{r.width, 0, 0, r.height, r.x, r.y} * d.worldToViewport;
    d.screenToWorld = d.worldToScreen.Inverse();
    d.worldView = BoundsOf(cameraToWorld, {size * d.aspect, size});
    return d;
}

Rect Camera::pixelRect() const {
    return maps().pixelRect;
}

int Camera::pixelWidth() const {
    // Adding 0.5 before the cast rounds to the nearest pixel instead of truncating.
    return static_cast<int>(pixelRect().width + 0.5f);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
    return maps().aspect;
}

float Camera::pixelsPerUnit() const {
    return maps().pixelsPerUnit;
}

bool Camera::Shows(const GameObject& object) const {
    // Layers outside 0 to 31 have no mask bit and are shown by every camera; testing them first
    // also avoids an undefined shift.
    return object.layer < 0 || object.layer > 31 || (m_CullingMask >> object.layer) & 1u;
}

Affine2 Camera::WorldToViewportMatrix() const {
    return maps().worldToViewport;
}

Affine2 Camera::WorldToScreenMatrix() const {
    return maps().worldToScreen;
}

Rect Camera::WorldViewRect() const {
    return maps().worldView;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector2 v = WorldToViewportMatrix().Apply(world);
    return {v.x, v.y, world.z - transform().position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 w = maps().viewportToWorld.Apply(viewport);
    return {w.x, w.y, viewport.z + transform().position().z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 s = WorldToScreenMatrix().Apply(world);
    return {s.x, s.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 w = maps().screenToWorld.Apply(screen);
    return {w.x, w.y, screen.z + transform().position().z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    // A viewport without width or height yields 0 on that axis instead of dividing by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

} // namespace Engine
