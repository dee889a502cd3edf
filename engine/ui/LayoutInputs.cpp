#include "engine/ui/LayoutInputs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

LayoutInputs::CanvasState LayoutInputs::StateOf(const Canvas* canvas, const CanvasScaler* scaler) {
    CanvasState s{canvas,
                  static_cast<int>(canvas->m_RenderMode),
                  canvas->m_WorldCamera.get(),
                  canvas->m_SortingOrder,
                  canvas->m_OverrideSorting,
                  canvas->m_ScaleFactor,
                  scaler,
                  false,
                  ScaleMode::ConstantPixelSize,
                  0.0f,
                  {},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.0f};
    if (const CanvasScaler* scaler = s.scaler) {
        s.scalerEnabled = scaler->enabled();
        s.scaleMode = scaler->m_UiScaleMode;
        s.scalerFactor = scaler->m_ScaleFactor;
        s.referenceResolution = scaler->m_ReferenceResolution;
        s.matchMode = scaler->m_ScreenMatchMode;
        s.match = scaler->m_MatchWidthOrHeight;
    }
    return s;
}

void LayoutInputs::Begin(Vector2 screen, uint64_t uiVersion) {
    mValid = true;
    mFollowsCamera = false;
    mUiVersion = uiVersion;
    mScreen = screen;
    mHasOverlayCamera = false;
    mCanvases.clear();
    mShapes.clear();
    mTransforms.clear();
}

void LayoutInputs::AddCanvas(const Canvas& canvas, bool activeRoot) {
    // The object's shape holds the scaler kept in the state alive.
    const GameObject* go = canvas.gameObject();
    mShapes.push_back({go, activeRoot ? go->treeVersion() : go->ownVersion(), activeRoot});
    mCanvases.push_back(StateOf(&canvas, canvas.GetComponent<CanvasScaler>()));
    if (!activeRoot) return;
    if (canvas.eventCamera()) mFollowsCamera = true;
    AddTree(canvas.transform());
    // Objects above decide whether the canvas is a root, and a move of one moves the canvas.
    for (const GameObject* p = go->parent(); p; p = p->parent()) {
        mShapes.push_back({p, p->ownVersion(), false});
        AddTransform(p->transform());
    }
}

void LayoutInputs::AddOverlayCamera(GameObject& camera) {
    mHasOverlayCamera = true;
    mOverlayCamera = &camera;
    mOverlayCameraShape = camera.ownVersion();
    AddTransform(camera.transform());
}

void LayoutInputs::AddTransform(const Transform& t) {
    mTransforms.push_back({&t, t.version()});
}

void LayoutInputs::AddTree(const Transform& t) {
    AddTransform(t);
    const GameObject& go = t.gameObject();
    for (int i = 0; i < go.childCount(); ++i)
        if (const GameObject* child = go.GetChild(i); child->activeInHierarchy()) AddTree(child->transform());
}

bool LayoutInputs::Unchanged(Vector2 screen, uint64_t uiVersion) const {
    // Canvases and shapes first: the pointers kept below are only safe to read while they hold.
    if (!mValid || mFollowsCamera || mUiVersion != uiVersion) return false;
    for (const Shape& s : mShapes)
        if ((s.subtree ? s.object->treeVersion() : s.object->ownVersion()) != s.version) return false;
    if (mHasOverlayCamera && (!mOverlayCamera || mOverlayCamera->ownVersion() != mOverlayCameraShape))
        return false;
    if (!(mScreen.x == screen.x && mScreen.y == screen.y)) return false;
    // Components are as recorded, so each canvas keeps the scaler it had.
    for (const CanvasState& c : mCanvases)
        if (!(StateOf(c.canvas, c.scaler) == c)) return false;
    for (const Seen& s : mTransforms)
        if (s.transform->version() != s.version) return false;
    return true;
}

} // namespace Engine
