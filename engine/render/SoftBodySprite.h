// A soft-body ("jelly") disc: a ring of reference points, each with its own child node, held to the
// rest shape around the node's centre and to their neighbours by damped springs, integrated every
// fixed step and drawn as a filled deformed disc. The node's motion carries the ring, whether by MoveTo
// or by a moving parent, and a sudden change in that motion (a bounce) squashes the ring for a moment.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/SoftBodyRing.h"
#include "engine/render/Texture.h"
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SoftBodySprite : public Renderer {
public:
    struct ReferencePoint {
        /// Child node that follows the point (made at Awake, owned by this object).
        GameObject* node = nullptr;
        /// Rest offset from the centre, in the node's local frame.
        Vector2 offset;
        /// World position and velocity, as they were when the points were read.
        Vector2 position;
        Vector2 velocity;
    };

    /// Registers the animatable "color.r", "color.g", "color.b", "color.a".
    SoftBodySprite();

    /// Points on the ring (at least 3), read at Awake.
    int m_PointCount = 12;
    /// Rest radius in local units (scaled by the node), read at Awake and by ResetShape.
    float m_Radius = 0.5f;
    /// Pull of each point towards its rest place, per second squared per unit.
    float m_Stiffness = 80.0f;
    /// Pull between neighbouring points towards their rest distance.
    float m_NeighbourStiffness = 40.0f;
    /// Velocity damping per second.
    float m_Damping = 8.0f;
    /// How strongly a change in MoveTo's motion deforms the ring (0 keeps it rigid).
    float m_Inertia = 0.08f;
    Color m_Color = Color::white();

    /// Fills the disc with a PNG (uv over the rest circle); a file that can't be read keeps the colour.
    bool SetImage(const std::string& path);
    /// The points. Their child nodes are placed when read here, and from then on also at the end of
    /// each frame; read the nodes through this.
    const std::vector<ReferencePoint>& referencePoints() const {
        mNodesRead = true;
        if (mNodesStale) SyncNodes();
        if (mPointsStale) CopyPoints();
        return mPoints;
    }
    /// Moves node and ring to the position together, keeping the ring's shape; with resetVelocity
    /// the points stop moving relative to the body and the move causes no squash.
    void MoveTo(Vector2 position, bool resetVelocity);
    /// Puts every point back on the rest shape of the current radius, at rest.
    void ResetShape();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    // Places the child nodes at their points: once a frame, or when someone reads the points, rather
    // than after every step that moves them.
    void SyncNodes() const;
    mutable bool mNodesStale = false;
    // Nobody has looked at the nodes yet: placing them every frame would be work nobody sees.
    mutable bool mNodesRead = false;
    // The points' positions and velocities live in the ring; the list takes them when it is read.
    void CopyPoints() const;
    mutable bool mPointsStale = false;

    mutable std::vector<ReferencePoint> mPoints;
    /// The points' motion and its step, with their rest shape (the offsets and the distance from each
    /// point to the next, at unit scale).
    SoftBodyRing mRing;
    std::shared_ptr<Texture> mTexture;
    /// Moves the points by the node's motion since they were last carried.
    void Carry();

    /// Node position at the last fixed step, and where the ring was last carried to.
    Vector2 mLastCenter;
    Vector2 mRingAt;
    Vector2 mMoveVelocity;
    bool mSkipKick = true;
};

} // namespace Engine
