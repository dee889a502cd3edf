#include "engine/render/SoftBodySprite.h"
#include "engine/base/Time.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

namespace {
// Outline points between two reference points (Catmull-Rom), for a round look with few points.
constexpr int SUBDIVISIONS = 4;

Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
} // namespace

SoftBodySprite::SoftBodySprite() {
    RegisterColorProperties(m_Color);
}

bool SoftBodySprite::SetImage(const std::string& path) {
    mTexture = Texture::Load(path);
    return mTexture != nullptr;
}

void SoftBodySprite::Awake() {
    const int n = std::max(3, m_PointCount);
    mPoints.clear();
    for (int i = 0; i < n; ++i) {
        ReferencePoint p;
        p.node = GameObject::Create(fmt::format("Reference Point {}", i), gameObject());
        mPoints.push_back(p);
    }
    ResetShape();
}

void SoftBodySprite::ResetShape() {
    const Affine2 model = Affine2::FromTransform(transform());
    const size_t n = mPoints.size();
    for (size_t i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * Mathf::PI;
        mPoints[i].offset = {std::cos(a) * m_Radius, std::sin(a) * m_Radius};
    }
    mRing.Resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 offset = mPoints[i].offset;
        mRing.SetRest(i, offset, Vector2::Distance(offset, mPoints[i + 1 < n ? i + 1 : 0].offset));
        mRing.Place(i, model.Apply(offset), {});
    }
    mPointsStale = true;
    mMoveVelocity = {};
    mLastCenter = mRingAt = transform().position();
    mSkipKick = true;
    SyncNodes();
}

void SoftBodySprite::OnEnable() {
    // Whatever moved the node while it was off is no motion of the body.
    mLastCenter = mRingAt = transform().position();
    mSkipKick = true;
}

void SoftBodySprite::Carry() {
    const Vector2 now = transform().position();
    const Vector2 d = now - mRingAt;
    mRingAt = now;
    if (d.x == 0.0f && d.y == 0.0f) return;
    mRing.Translate(d);
    mPointsStale = true;
}

void SoftBodySprite::CopyPoints() const {
    mPointsStale = false;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        mPoints[i].position = mRing.position(i);
        mPoints[i].velocity = mRing.velocity(i);
    }
}

void SoftBodySprite::LateUpdate() {
    // The physics moved the node after this step's FixedUpdate: carry the ring before it is drawn.
    Carry();
    if (mNodesRead) SyncNodes();
}

void SoftBodySprite::SyncNodes() const {
    mNodesStale = false;
    // One inverse of this node's map places all the child nodes; setting each world position would
    // walk the chain up twice per node. Their z is left as it is.
    // Read between steps, the ring has not yet been carried by the node's motion since: place the
    // nodes where carrying would put the points.
    const Vector2 carry = Vector2(transform().position()) - mRingAt;
    const Affine2 toLocal = Affine2::FromTransform(transform()).Inverse();
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const ReferencePoint& p = mPoints[i];
        if (!p.node) continue;
        Transform& t = p.node->transform();
        const Vector2 position = mRing.position(i);
        const Vector2 at = carry.x == 0.0f && carry.y == 0.0f ? position : position + carry;
        if (p.node->parent() == gameObject()) {
            const Vector2 local = toLocal.Apply(at);
            t.SetLocalPosition({local.x, local.y, t.localPosition().z});
        } else {
            t.SetPosition({at.x, at.y, t.position().z});
        }
    }
}

void SoftBodySprite::MoveTo(Vector2 position, bool resetVelocity) {
    const Vector3 now = transform().position();
    // A node already there (carried by a moving parent it follows) stays as it is: placing it again
    // would only work its local position out anew.
    if (!(position.x == now.x && position.y == now.y))
        transform().SetPosition({position.x, position.y, now.z});
    // The ring goes from where it was last carried to, so a parent that jumped just before (a
    // teleport) takes its art along instead of leaving it to spring across the field.
    const Vector2 delta = position - mRingAt;
    if (delta.x != 0.0f || delta.y != 0.0f) mRing.Translate(delta);
    if (resetVelocity) {
        mRing.Stop();
        // A jump is no motion of the body: the next steps neither squash nor stretch it.
        mLastCenter = position;
        mMoveVelocity = {};
        mSkipKick = true;
    }
    mPointsStale = true;
    mRingAt = position;
    mNodesStale = true;
}

void SoftBodySprite::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (mPoints.empty() || dt <= 0.0f) return;
    // The node's motion carries the ring, whether by MoveTo or by a moving parent; a change of that
    // motion from one step to the next pushes the points the other way (inertia), most on the side that
    // leads into the change, which squashes the ring against a bounce.
    Carry();
    const Vector2 nowCenter = transform().position();
    const Vector2 moveVelocity = (nowCenter - mLastCenter) / dt;
    mLastCenter = nowCenter;
    Vector2 kick = mSkipKick ? Vector2{} : (mMoveVelocity - moveVelocity) * m_Inertia;
    mMoveVelocity = moveVelocity;
    mSkipKick = false;
    const Vector2 kickDir = kick.normalized();

    SoftBodyRing::Settings step;
    step.model = Affine2::FromTransform(transform());
    const Affine2& model = step.model;
    step.scale = std::sqrt(std::fabs(model.a * model.d - model.b * model.c));
    // Keep the explicit integration stable whatever the settings.
    step.stiffness = std::min(m_Stiffness, 0.5f / (dt * dt));
    step.neighbourStiffness = std::min(m_NeighbourStiffness, 0.25f / (dt * dt));
    step.damping = m_Damping;
    step.dt = dt;
    step.center = nowCenter;
    step.kick = kick;
    step.kickDir = kickDir;
    step.kicked = kick.sqrMagnitude() > 0.0f;
    mRing.Step(step);
    mPointsStale = true;
    mNodesStale = true;
}

void SoftBodySprite::Draw(DrawList& list) {
    const size_t n = mPoints.size();
    if (n < 3) return;
    // Drawn in the node's frame so that an image turns with it.
    const Affine2 model = Affine2::FromTransform(transform());
    const Affine2 toLocal = model.Inverse();
    thread_local std::vector<Vector2> local, outline;
    local.clear();
    outline.clear();
    for (size_t i = 0; i < n; ++i)
        local.push_back(toLocal.Apply(mRing.position(i)));
    // Neighbours by wrapping the index by hand: a modulo per point was a division each.
    for (size_t i = 0; i < n; ++i) {
        const size_t next = i + 1 < n ? i + 1 : 0, after = next + 1 < n ? next + 1 : 0;
        const Vector2 p0 = local[i > 0 ? i - 1 : n - 1], p1 = local[i], p2 = local[next], p3 = local[after];
        for (int s = 0; s < SUBDIVISIONS; ++s)
            outline.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / SUBDIVISIONS));
    }
    Vector2 center;
    for (Vector2 p : local)
        center += p;
    center /= static_cast<float>(n);
    list.Begin(mTexture.get(), BlendMode::Alpha);
    list.SetLocalToWorld(model);
    Shapes::FillFan(list, center, outline, m_Color, {m_Radius * 2.0f, m_Radius * 2.0f});
}

bool SoftBodySprite::GetWorldBounds(Rect& bounds) const {
    if (mPoints.empty()) return false;
    Vector2 lo = mRing.position(0), hi = lo;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const Vector2 p = mRing.position(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    return true;
}

} // namespace Engine
