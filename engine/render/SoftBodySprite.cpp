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

// x and y side by side in one register: the ring's step does the same operations lane by lane, so it
// gets the same numbers as with Vector2, in about half the instructions.
typedef float Lanes __attribute__((vector_size(8)));
Lanes Load(Vector2 v) {
    return Lanes{v.x, v.y};
}
Vector2 Store(Lanes l) {
    return {l[0], l[1]};
}
float Length(Lanes l) {
    return std::sqrt(l[0] * l[0] + l[1] * l[1]);
}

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
        ReferencePoint& p = mPoints[i];
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * Mathf::PI;
        p.offset = {std::cos(a) * m_Radius, std::sin(a) * m_Radius};
        p.position = model.Apply(p.offset);
        p.velocity = {};
    }
    mRestLengths.resize(n);
    for (size_t i = 0; i < n; ++i)
        mRestLengths[i] = Vector2::Distance(mPoints[i].offset, mPoints[i + 1 < n ? i + 1 : 0].offset);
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
    for (ReferencePoint& p : mPoints)
        p.position += d;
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
    for (const ReferencePoint& p : mPoints) {
        if (!p.node) continue;
        Transform& t = p.node->transform();
        const Vector2 at = carry.x == 0.0f && carry.y == 0.0f ? p.position : p.position + carry;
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
    // would only work its local position out anew, and the ring would move by nothing.
    const bool moves = !(position.x == now.x && position.y == now.y);
    if (moves) {
        const Vector2 delta = position - Vector2(now);
        transform().SetPosition({position.x, position.y, now.z});
        for (ReferencePoint& p : mPoints)
            p.position += delta;
    }
    if (resetVelocity)
        for (ReferencePoint& p : mPoints)
            p.velocity = {};
    mRingAt = position;
    if (resetVelocity) mSkipKick = true;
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

    const size_t n = mPoints.size();
    const Vector2 center = nowCenter;
    // Keep the explicit integration stable whatever the settings.
    const float k = std::min(m_Stiffness, 0.5f / (dt * dt));
    const float kn = std::min(m_NeighbourStiffness, 0.25f / (dt * dt));
    const Affine2 model = Affine2::FromTransform(transform());
    const float scale = std::sqrt(std::fabs(model.a * model.d - model.b * model.c));
    const bool kicked = kick.sqrMagnitude() > 0.0f;
    // One pass: a point's force is complete once its own edge is done, and no later edge reads it,
    // except the first point, which the last edge reads and pulls on, so it moves after the pass. Each
    // edge pulls both its ends: the one behind forward and the one ahead back.
    const Lanes column0{model.a, model.b}, column1{model.c, model.d}, origin{model.tx, model.ty};
    const Lanes centerL = Load(center), kickL = Load(kick);
    const float damping = m_Damping;
    Lanes firstForce{0.0f, 0.0f}, behind{0.0f, 0.0f};
    for (size_t i = 0; i < n; ++i) {
        ReferencePoint& p = mPoints[i];
        const Lanes pos = Load(p.position);
        Lanes vel = Load(p.velocity);
        const Lanes home = column0 * p.offset.x + column1 * p.offset.y + origin;
        Lanes force = (home - pos) * k - vel * damping;
        const size_t next = i + 1 < n ? i + 1 : 0;
        const float rest = mRestLengths[i] * scale;
        const Lanes d = Load(mPoints[next].position) - pos;
        const float len = Length(d);
        Lanes pull{0.0f, 0.0f};
        const bool pulls = len > 1e-6f;
        if (pulls) {
            pull = d / len * ((len - rest) * kn);
            force += pull;
        }
        force -= behind;
        behind = pull;
        if (kicked) {
            const Lanes out = pos - centerL;
            const float m = Length(out);
            const Lanes dir = m > 1e-5f ? out / m : Lanes{0.0f, 0.0f};
            const float lead = dir[0] * kickDir.x + dir[1] * kickDir.y;
            vel += kickL * (0.5f + 0.5f * lead);
        }
        if (i == 0) {
            firstForce = force;
            p.velocity = Store(vel);
            continue;
        }
        vel += force * dt;
        p.velocity = Store(vel);
        p.position = Store(pos + vel * dt);
    }
    // The last edge's pull back on the first point.
    firstForce -= behind;
    ReferencePoint& first = mPoints[0];
    const Lanes firstVel = Load(first.velocity) + firstForce * dt;
    first.velocity = Store(firstVel);
    first.position = Store(Load(first.position) + firstVel * dt);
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
    for (const ReferencePoint& p : mPoints)
        local.push_back(toLocal.Apply(p.position));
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
    Vector2 lo = mPoints[0].position, hi = lo;
    for (const ReferencePoint& p : mPoints) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    return true;
}

} // namespace Engine
