// The generic screen of a screen controller: plays its named in- and out-transitions and accepts input
// only between the end of its in-transition and the start of the next transition. It receives the back
// key through the input manager while enabled.
#pragma once
#include "core/IInputReceiver.h"
#include "core/InputManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include <functional>

namespace Corvane::UI::Screens {

template <typename TType, typename TController, typename TScreen>
class ScreenAbstract : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    static constexpr const char* TRANSITION_IN_ANIMATION_NAME = "TransitionIn";
    static constexpr const char* TRANSITION_OUT_ANIMATION_NAME = "TransitionOut";

    /// Plays the transitions; may be null (transitions then complete at once).
    Engine::Animator* m_Animator = nullptr;

    virtual TType ScreenType() const = 0;
    TController* Controller() const { return mController; }
    void Init(TController* controller) { mController = controller; }
    bool AcceptingInput() const { return mAcceptingInput; }

    virtual void TransitionIn(TType /*prevType*/, std::function<void()> completeCallback) {
        mAcceptingInput = false;
        mCurrentCallback = std::move(completeCallback);
        mAnimatingIn = true;
        PlayOrComplete(TransitionState(true));
    }
    virtual void TransitionOut(TType /*nextType*/, std::function<void()> completeCallback) {
        mAcceptingInput = false;
        mAnimatingIn = false;
        mCurrentCallback = std::move(completeCallback);
        PlayOrComplete(TransitionState(false));
    }
    /// Ends the running transition: the transition animations call it from an event at their end.
    void TriggerCurrentTransitionCallback() {
        auto callback = std::move(mCurrentCallback);
        mCurrentCallback = nullptr;
        const bool wasIn = mAnimatingIn;
        if (callback) callback();
        if (wasIn) {
            mAnimatingIn = false;
            mAcceptingInput = true;
        }
    }

    ScreenAbstract() {
        this->RegisterHandler("TriggerCurrentTransitionCallback",
                              [this] { TriggerCurrentTransitionCallback(); });
    }
    void OnEnable() override {
        mAcceptingInput = false;
        Corvane::Utils::Input::InputManager::Register(
            this, Corvane::Utils::Input::InputReceiverPriority::Default, true);
    }
    void OnDisable() override {
        mAcceptingInput = false;
        Corvane::Utils::Input::InputManager::Deregister(this);
    }
    /// The base consumes the input; screens override it for the back key.
    bool ProcessInput() override { return true; }

protected:
    void SetAcceptingInput(bool accepting) { mAcceptingInput = accepting; }
    /// The animation state a transition in (or out) plays; a screen may pick another one.
    virtual const char* TransitionState(bool in) const {
        return in ? TRANSITION_IN_ANIMATION_NAME : TRANSITION_OUT_ANIMATION_NAME;
    }

private:
    void PlayOrComplete(const char* state) {
        if (m_Animator && m_Animator->HasState(Engine::Animator::StringToHash(state))) {
            m_Animator->PlayOrContinue(state);
        } else {
            TriggerCurrentTransitionCallback();
        }
    }
    TController* mController = nullptr;
    std::function<void()> mCurrentCallback;
    bool mAcceptingInput = false;
    bool mAnimatingIn = false;
};

} // namespace Corvane::UI::Screens
