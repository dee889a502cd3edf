#include "engine/app/RestingView.h"
#include "engine/input/InputSystem.h"
#include <algorithm>
#include <vector>

namespace Engine {

namespace {
// The resting views shown now; a view leaves the list when it is disabled or destroyed.
std::vector<const RestingView*> sShown;

void Forget(const RestingView* view) {
    sShown.erase(std::remove(sShown.begin(), sShown.end(), view), sShown.end());
}
} // namespace

bool RestingView::Shown() {
    return !sShown.empty();
}

bool RestingView::FrameIsIdle(const InputSystem& input) {
    if (!input.focused() || input.paused()) return true;
    const InputState& s = input.state();
    const bool inputCame = s.anySwitchChanged() || s.touchCount() > 0 || s.mouseScrollDelta().y != 0.0f ||
                           s.mouseScrollDelta().x != 0.0f;
    return Shown() && !inputCame;
}

void RestingView::OnEnable() {
    Forget(this);
    sShown.push_back(this);
}

void RestingView::OnDisable() {
    Forget(this);
}

RestingView::~RestingView() {
    Forget(this);
}

} // namespace Engine
