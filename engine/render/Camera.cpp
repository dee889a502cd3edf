#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include <algorithm>

namespace Engine {

Camera::Camera() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->AddCamera(this);
}

Camera::~Camera() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCamera(this);
}

Camera* Camera::main() {
    RenderSystem* rs = RenderSystem::Find();
    if (!rs) return nullptr;
    const std::vector<Camera*>& cams = rs->ActiveCameras();
    for (Camera* c : cams)
        if (c->gameObject()->tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

Rect Camera::pixelRect() const {
    float w = 1280.0f, h = 720.0f;
    if (RenderSystem* rs = RenderSystem::Find()) {
        w = static_cast<float>(rs->outputWidth());
        h = static_cast<float>(rs->outputHeight());
    }
    const float x0 = Mathf::Clamp01(m_ViewportRect.x), y0 = Mathf::Clamp01(m_ViewportRect.y);
    const float x1 = Mathf::Clamp01(m_ViewportRect.xMax()), y1 = Mathf::Clamp01(m_ViewportRect.yMax());
    return Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width + 0.5f);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    return pixelRect().height / (2.0f * std::max(m_OrthographicSize, 1e-4f));
}

bool Camera::Shows(const GameObject& object) const {
    return object.layer < 0 || object.layer > 31 || (m_CullingMask >> object.layer) & 1u;
}

Affine2 Camera::WorldToViewportMatrix() const {
    const float size = std::max(m_OrthographicSize, 1e-4f);
    const Vector2 scale{1.0f / (2.0f * size * aspect()), 1.0f / (2.0f * size)};
    const Affine2 cameraToWorld = Affine2::TRS(transform().position(), transform().eulerAngles().z, {1, 1});
    return Affine2{scale.x, 0, 0, scale.y, 0.5f, 0.5f} * cameraToWorld.Inverse();
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Rect r = pixelRect();
    return Affine2{r.width, 0, 0, r.height, r.x, r.y} * WorldToViewportMatrix();
}

Rect Camera::WorldViewRect() const {
    const float size = std::max(m_OrthographicSize, 1e-4f);
    const Affine2 cameraToWorld = Affine2::TRS(transform().position(), transform().eulerAngles().z, {1, 1});
    return BoundsOf(cameraToWorld, {size * aspect(), size});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector2 v = WorldToViewportMatrix().Apply(world);
    return {v.x, v.y, world.z - transform().position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 w = WorldToViewportMatrix().Inverse().Apply(viewport);
    return {w.x, w.y, viewport.z + transform().position().z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 s = WorldToScreenMatrix().Apply(world);
    return {s.x, s.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 w = WorldToScreenMatrix().Inverse().Apply(screen);
    return {w.x, w.y, screen.z + transform().position().z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

} // namespace Engine
