// Feeds the event system from the platform input of the frame: touches by finger id, the three mouse
// buttons as pointers -1, -2, -3, the wheel, arrow keys, Tab and the pad's D-pad for navigation, and
// Enter/Space or the pad's A for submit.
#pragma once
#include "engine/ui/UIInputEvent.h"

namespace Engine {

class PlatformUIInput : public IUIInputSource {
public:
    void Poll(std::vector<UIInputEvent>& out) override;

private:
    Vector2 mLastMouse;
    bool mHasMouse = false;
};

} // namespace Engine
