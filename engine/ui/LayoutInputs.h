// What a user-interface layout pass read, kept so that the next frame can tell whether a pass would
// change anything: the shape of the canvases' trees and of the objects above them, the screen size,
// the canvases' and scalers' settings and the transforms of every object the pass visited. While all of them
// are as the pass left them, the pass would write what is already there, so it can be left out.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Camera;
class GameObject;
class Transform;

class LayoutInputs {
public:
    /// Starts a record of the state after a pass.
    void Begin(Vector2 screen, uint64_t uiVersion);
    /// Notes a registered canvas; for an active root also the shape and transforms of its active
    /// subtree and of its ancestors.
    void AddCanvas(const Canvas& canvas, bool activeRoot);
    /// Notes the overlay camera, which the pass places.
    void AddOverlayCamera(GameObject& camera);
    enum class Change : uint8_t {
        /// Nothing the record read has changed.
        None,
        /// Only transforms inside the canvases moved (not a canvas root, nothing above one, not the
        /// overlay camera): FollowMoves does all that a pass would.
        Moves,
        /// Anything else, and always before the first record or while a canvas is drawn through a
        /// camera (cameras are not followed here).
        Other,
    };
    Change Compare(Vector2 screen, uint64_t uiVersion) const;
    /// After Compare gave Moves: each moved rectangle that the pass reaches takes its move as the pass
    /// would (in the pass's order, parents first), and the record takes the transforms as they are now.
    void FollowMoves();
    /// Forgets the record, so that the next frame runs a pass.
    void Clear() { mValid = false; }

private:
    struct CanvasState {
        const Canvas* canvas;
        int renderMode;
        const Camera* camera;
        int sortingOrder;
        bool overrideSorting;
        float scaleFactor;
        const CanvasScaler* scaler;
        bool scalerEnabled;
        ScaleMode scaleMode;
        float scalerFactor;
        Vector2 referenceResolution;
        ScreenMatchMode matchMode;
        float match;
        bool operator==(const CanvasState&) const = default;
    };
    static CanvasState StateOf(const Canvas* canvas, const CanvasScaler* scaler);
    void AddTree(const Transform& t, const GameObject* root);
    void AddTransform(const Transform& t, const GameObject* root);
    /// The pass syncs the rectangle of this object (it reaches it from the root through rectangles).
    static bool Synced(const GameObject* object, const GameObject* root);

    struct Seen {
        const Transform* transform;
        uint64_t version;
        /// The root canvas's object for a transform inside a canvas; null for one the pass places (a
        /// canvas root, an object above one, the overlay camera).
        const GameObject* root;
    };
    // Objects whose shape the pass depends on: a canvas with its subtree, or one object above it. A
    // canvas that goes counts a UI change first, and every other object kept here lies in a kept
    // subtree or above one, nearest first: read in order, a changed count or shape stops the reading
    // before any object that may have gone.
    struct Shape {
        const GameObject* object;
        uint64_t version;
        bool subtree;
    };
    bool mValid = false;
    bool mFollowsCamera = false;
    uint64_t mUiVersion = 0;
    bool mHasOverlayCamera = false;
    Ref<GameObject> mOverlayCamera;
    uint64_t mOverlayCameraShape = 0;
    std::vector<Shape> mShapes;
    Vector2 mScreen;
    std::vector<CanvasState> mCanvases;
    std::vector<Seen> mTransforms;
};

} // namespace Engine
