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
    /// True while nothing the last record read has changed; false before the first record and while a
    /// canvas is drawn through a camera (cameras are not followed here).
    bool Unchanged(Vector2 screen, uint64_t uiVersion) const;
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
    void AddTree(const Transform& t);
    void AddTransform(const Transform& t);

    struct Seen {
        const Transform* transform;
        uint64_t version;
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
