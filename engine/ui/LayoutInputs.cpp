/*
 * Records the versions and settings a layout pass depended on, then compares them with the current
 * ones to tell whether to skip the pass, sync a few rectangles or run it in full. Begin empties
 * the record, AddCanvas and AddOverlayCamera fill it, Compare only reads it, and FollowMoves
 * renews its transform versions. The root pointer kept with each transform decides how much a move
 * costs: with one it is a plain move, without one it calls for a full pass.
 */
#include "engine/ui/LayoutInputs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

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
    // Without a scaler the fixed values above stay, so two states of such a canvas still compare
    // equal.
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
    // This flag alone tells whether the overlay camera fields count; they keep their old values
    // until AddOverlayCamera sets them again.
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
    // A canvas that is not an active root adds only its own shape and settings; no transforms are
    // noted on its behalf.
    if (!activeRoot) return;
    if (canvas.eventCamera()) mFollowsCamera = true;
    AddTree(canvas.transform(), nullptr);
    // Objects above decide whether the canvas is a root, and a move of one moves the canvas.
    for (const GameObject* p = go->parent(); p; p = p->parent()) {
        mShapes.push_back({p, p->ownVersion(), false});
        AddTransform(p->transform(), nullptr);
    }
}

void LayoutInputs::AddOverlayCamera(GameObject& camera) {
    mHasOverlayCamera = true;
    mOverlayCamera = &camera;
    mOverlayCameraShape = camera.ownVersion();
    AddTransform(camera.transform(), nullptr);
}

void LayoutInputs::AddTransform(const Transform& t, const GameObject* root) {
    mTransforms.push_back({&t, t.version(), root});
}

void LayoutInputs::AddTree(const Transform& t, const GameObject* root) {
    AddTransform(t, root);
    const GameObject& go = t.gameObject();
    // The first call comes with a null root, so the canvas's own transform is noted without one,
    // while everything below it gets the canvas object as its root.
    const GameObject* below = root ? root : &go;
    for (int i = 0; i < go.childCount(); ++i)
        if (const GameObject* child = go.GetChild(i); child->activeInHierarchy())
            AddTree(child->transform(), below);
}

// Walks up from the object and fails at the first one without a rectangle. With canvas, panel,
// plain object and icon nested in that order, a moved icon is not synced, because the pass stops
// at the plain object.
bool LayoutInputs::Synced(const GameObject* object, const GameObject* root) {
    // The pass goes down from the root through rectangles only.
    for (const GameObject* g = object; g; g = g->parent()) {
        if (!RectTransform::Find(g)) return false;
        if (g == root) return true;
    }
    return false;
}

LayoutInputs::Change LayoutInputs::Compare(Vector2 screen, uint64_t uiVersion) const {
    // Canvases and shapes first: the pointers kept below are only safe to read while they hold.
    if (!mValid || mFollowsCamera || mUiVersion != uiVersion) return Change::Other;
    for (const Shape& s : mShapes)
        if ((s.subtree ? s.object->treeVersion() : s.object->ownVersion()) != s.version) return Change::Other;
    if (mHasOverlayCamera && (!mOverlayCamera || mOverlayCamera->ownVersion() != mOverlayCameraShape))
        return Change::Other;
    // Written as a negated equality so that a NaN counts as a change, as it does in the canvas
    // comparison below.
    if (!(mScreen.x == screen.x && mScreen.y == screen.y)) return Change::Other;
    // Components are as recorded, so each canvas keeps the scaler it had.
    for (const CanvasState& c : mCanvases)
        if (!(StateOf(c.canvas, c.scaler) == c)) return Change::Other;
    Change change = Change::None;
    for (const Seen& s : mTransforms)
        if (s.transform->version() != s.version) {
            if (!s.root) return Change::Other;
            // The loop goes on after a plain move, since a later entry without a root can still
            // demand a full pass.
            change = Change::Moves;
        }
    return change;
}

void LayoutInputs::FollowMoves() {
    // AddTree notes a parent before its children, which gives the order needed here. Synced begins
    // with the object itself, so Find cannot return null once it has passed.
    for (const Seen& s : mTransforms)
        if (s.root && s.transform->version() != s.version && Synced(&s.transform->gameObject(), s.root))
            RectTransform::Find(&s.transform->gameObject())->SyncNode();
    // Versions are renewed in a second loop because SyncNode may write to the transforms;
    // otherwise the next Compare would take those writes for new moves.
    for (Seen& s : mTransforms)
        s.version = s.transform->version();
}

} // namespace Engine
