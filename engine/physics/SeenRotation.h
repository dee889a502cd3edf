// The last world rotation a physics body or static collider was placed with, and its angle: turning a
// quaternion into an angle is the dear part of following a Transform that only slides.
#pragma once
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include <cstring>

namespace Engine {

class SeenRotation {
public:
    /// The z angle in radians of the rotation; the same bits give the same angle without converting.
    float Radians(const Quaternion& q) {
        // Compared as bytes, so that -0 and 0 or two NaNs with other payloads count as different.
        const float parts[4] = {q.x, q.y, q.z, q.w};
        if (!mValid || std::memcmp(parts, mParts, sizeof parts) != 0) {
            std::memcpy(mParts, parts, sizeof parts);
            mRadians = q.eulerAngles().z * Mathf::Deg2Rad;
            mValid = true;
        }
        return mRadians;
    }

private:
    float mParts[4] = {};
    float mRadians = 0.0f;
    bool mValid = false;
};

} // namespace Engine
