// A clip: curves on properties of objects under an animator, found by relative path, and events that
// call named handlers when the playing time passes them. Clips are plain data, built once by scene and
// prefab builders and shared (read-only) by every animator that plays them.
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Message.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Component;

/// What a curve drives on its target object.
enum class AnimatedProperty : uint8_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    /// Local rotation about z, in degrees.
    RotationZ,
    /// The object's own active flag: on while the curve is above 0.5.
    Active,
    /// A float property a component registered by name (RegisterFloatProperty).
    Float,
};

/// A curve on one property. The path is relative to the animator's object ("" is the object itself).
struct PropertyCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Float;
    /// Name of the registered float property (Float only), e.g. "color.a", "alpha", "intensity".
    std::string floatName;
    /// Restricts a Float curve to components of one type; null takes the first component that has it.
    bool (*componentFilter)(const Component*) = nullptr;
    AnimationCurve curve;
};

/// A named call at a time in the clip, with an optional text, float or integer argument.
struct AnimationEvent {
    float time = 0.0f;
    std::string handler;
    MessageArg arg;
    /// Placed at the clip's end; follows the length when curves are added later.
    bool atEnd = false;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {});

    const std::string& name() const { return mName; }
    /// Seconds: the length set with SetLength, else the latest key or event.
    float length() const { return mLength; }
    bool loop() const { return mLoop; }
    const std::vector<PropertyCurve>& curves() const { return mCurves; }
    /// Events sorted by time (in insertion order for equal times).
    const std::vector<AnimationEvent>& events() const { return mEvents; }

    // Builders; each returns the clip so that calls chain.
    AnimationClip& SetName(std::string name);
    AnimationClip& SetLength(float seconds);
    AnimationClip& SetLoop(bool loop = true);
    AnimationClip& Curve(std::string path, AnimatedProperty property, AnimationCurve curve);
    /// A curve on a float property registered by any component of the target.
    AnimationClip& Float(std::string path, std::string propertyName, AnimationCurve curve);
    /// A curve on a float property registered by a component of type T on the target.
    template <typename T>
    AnimationClip& Float(std::string path, std::string propertyName, AnimationCurve curve) {
        Float(std::move(path), std::move(propertyName), std::move(curve));
        mCurves.back().componentFilter = [](const Component* c) {
            return dynamic_cast<const T*>(c) != nullptr;
        };
        return *this;
    }
    AnimationClip& Active(std::string path, AnimationCurve curve) {
        return Curve(std::move(path), AnimatedProperty::Active, std::move(curve));
    }
    /// Curves on "color.r", "color.g", "color.b" and "color.a" of the target.
    AnimationClip& Color(std::string path, AnimationCurve r, AnimationCurve g, AnimationCurve b,
                         AnimationCurve a);
    /// A curve on "color.a" of the target.
    AnimationClip& Alpha(std::string path, AnimationCurve a) {
        return Float(std::move(path), "color.a", std::move(a));
    }
    AnimationClip& Event(float time, std::string handler, MessageArg arg = {});
    AnimationClip& StartEvent(std::string handler, MessageArg arg = {}) {
        return Event(0.0f, std::move(handler), std::move(arg));
    }
    /// An event at the clip's end (kept there when the length changes).
    AnimationClip& EndEvent(std::string handler, MessageArg arg = {});

private:
    void Normalize();

    std::string mName;
    float mLength = 0.0f;
    bool mExplicitLength = false;
    bool mLoop = false;
    std::vector<PropertyCurve> mCurves;
    std::vector<AnimationEvent> mEvents;
};

} // namespace Engine
