// Base of layout groups: places the active children of its rectangle with padding and alignment.
// Changes mark the group for a rebuild in the next layout pass; Rebuild() does it at once.
#pragma once
#include "engine/scene/Component.h"
#include <vector>

namespace Engine {

class RectTransform;

/// Padding in whole units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return mPadding; }
    void SetPadding(RectOffset p);
    TextAnchor childAlignment() const { return mChildAlignment; }
    void SetChildAlignment(TextAnchor a);

    /// Queues a rebuild for the next layout pass (start of frame, before drawing).
    void SetDirty();
    /// Lays the children out now.
    virtual void Rebuild() = 0;
    /// Width and height that hold every active child with padding and spacing.
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;

    /// Children that take part: active, with a rectangle, in child order.
    std::vector<RectTransform*> ActiveChildren() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Horizontal (0, 0.5, 1) and vertical from the top (0, 0.5, 1) alignment factors.
    float AlignX() const;
    float AlignY() const;
    /// Places a child by its top-left corner, measured from the group's top-left, with the given size.
    void PlaceChild(RectTransform* child, float x, float y, float width, float height) const;
    /// Applies a ContentSizeFitter on the group's object, if any.
    void FitToContent() const;

private:
    RectOffset mPadding;
    TextAnchor mChildAlignment = TextAnchor::UpperLeft;
};

} // namespace Engine
