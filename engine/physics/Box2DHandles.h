// Private to engine/physics: the Box2D objects behind the opaque handles of the public headers, and the
// unit conversions. Never include this from a public header.
#pragma once
#include "engine/base/Mathf.h"
#include "engine/base/Vector2.h"
#include <box2d/box2d.h>

namespace Engine {

struct BodyHandle2D;
struct FixtureHandle2D;

inline b2Body* ToB2(BodyHandle2D* h) {
    return reinterpret_cast<b2Body*>(h);
}
inline BodyHandle2D* ToHandle(b2Body* b) {
    return reinterpret_cast<BodyHandle2D*>(b);
}
inline b2Fixture* ToB2(FixtureHandle2D* h) {
    return reinterpret_cast<b2Fixture*>(h);
}
inline FixtureHandle2D* ToHandle(b2Fixture* f) {
    return reinterpret_cast<FixtureHandle2D*>(f);
}

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

} // namespace Engine
