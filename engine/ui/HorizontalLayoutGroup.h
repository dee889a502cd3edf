// Lays the active children out in a row, left to right, keeping their sizes: whole-unit padding,
// spacing between items, and the row aligned in the rectangle by the child alignment.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return mSpacing; }
    void SetSpacing(float s);

    void Rebuild() override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float mSpacing = 0.0f;
};

} // namespace Engine
