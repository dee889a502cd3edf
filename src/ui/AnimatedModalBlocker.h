// An animated shield over the user interface: dims the screen and swallows taps while shown. Its
// animator plays "AnimateIn" to show, "AnimateOut" to hide and "Idle" to clear at once.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Plonkett::UI {

class AnimatedModalBlocker : public Engine::Component {
public:
    enum class BlockerState { Hiding = 0, Showing = 1 };

    /// Its own animator when not set.
    Engine::Animator* m_Animator = nullptr;

    void Show();
    void Hide();
    /// Back to idle at once, hidden.
    void Clear();
    BlockerState state() const { return mState; }

protected:
    void Awake() override;

private:
    void Play(const char* name);
    BlockerState mState = BlockerState::Hiding;
};

} // namespace Plonkett::UI
