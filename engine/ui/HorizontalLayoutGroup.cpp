/*
 * Measures a row from its children's sizes, padding and spacing, then places the children one
 * after another, sharing out the space left over by the alignment factors.
 */
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace Engine {

void HorizontalLayoutGroup::SetSpacing(float s) {
    if (s == mSpacing) return;
    mSpacing = s;
    SetDirty();
}

float HorizontalLayoutGroup::preferredWidth() const {
    auto children = ActiveChildren();
    float w = static_cast<float>(padding().horizontal());
    for (RectTransform* c : children)
        w += c->size().x;
    // Three children 100 wide, spacing 10 and padding 5 + 5 give 10 + 300 + 20 = 330. The guard
    // keeps the unsigned size() - 1 from wrapping when there are no children.
    if (children.size() > 1) w += mSpacing * static_cast<float>(children.size() - 1);
    return w;
}

float HorizontalLayoutGroup::preferredHeight() const {
    float h = 0.0f;
    for (RectTransform* c : ActiveChildren())
        h = std::max(h, c->size().y);
    return h + static_cast<float>(padding().vertical());
}

void HorizontalLayoutGroup::Rebuild() {
    FitToContent();
    auto children = ActiveChildren();
    Rect r = RectTransform::Of(gameObject())->rect();
    RectOffset pad = padding();
    // In a rectangle 400 wide with that row, AlignX() of 0.5 starts at 5 + 35 = 40. A row that is
    // too wide makes the surplus negative.
    float surplus = r.width - preferredWidth();
    float x = static_cast<float>(pad.left) + surplus * AlignX();
    for (RectTransform* c : children) {
        Vector2 size = c->size();
        float y =
            static_cast<float>(pad.top) + (r.height - static_cast<float>(pad.vertical()) - size.y) * AlignY();
        PlaceChild(c, x, y, size.x, size.y);
        x += size.x + mSpacing;
    }
}

} // namespace Engine
