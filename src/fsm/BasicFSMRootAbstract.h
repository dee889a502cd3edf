// The root of a hierarchical state machine whose states are scene objects. Changing state deactivates
// the states left, deepest first, and activates the states entered, outermost first.
#pragma once
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "fsm/BasicFSMInitPoint.h"
#include <algorithm>
#include <vector>

namespace Corvane::Utils::BasicFSM {

template <typename TRoot, typename TState> class BasicFSMRootAbstract : public Engine::Component {
public:
    using StateList = std::vector<TState*>;

    /// Node whose direct children are the top-level states; null means the root's own node.
    Engine::GameObject* m_StateContainer = nullptr;
    TState* m_DefaultState = nullptr;
    BasicFSMInitPoint m_InitPoint = BasicFSMInitPoint::Awake;

    TState* DefaultState() const { return m_DefaultState; }
    const StateList& SubStates() const { return mSubStates; }
    virtual TState* CurrentState() const { return mCurrentState; }
    const StateList& CurrentStateChain() const { return mCurrentStateChain; }
    const StateList& PreviousStateChain() const { return mPreviousStateChain; }
    TState* PreviousState() const {
        return mPreviousStateChain.empty() ? nullptr : mPreviousStateChain.back();
    }
    bool inited() const { return mInited; }

    /// Builds the tree and enters the default state; runs at most once.
    virtual void Init() {
        if (mInited) return;
        mInited = true;
        mCurrentStateChain.clear();
        mPreviousStateChain.clear();
        for (int i = static_cast<int>(mSubStates.size()) - 1; i >= 0; --i) {
            TState* s = mSubStates[static_cast<size_t>(i)];
            if (s->gameObject()->parent() != m_StateContainer) {
                mSubStates.erase(mSubStates.begin() + i);
                continue;
            }
            s->InitState(Self(), nullptr);
            s->gameObject()->SetActive(false);
        }
        ResetStateMachine();
        if (!CurrentState() && m_DefaultState) SetState(m_DefaultState);
    }

    /// Changes the configuration so that it ends in the given state.
    void SetState(TState* state) {
        if (!state) {
            Engine::Log::Error("Trying to enter a null state", this);
            return;
        }
        if (state->Root() != Self()) {
            Engine::Log::Error("Calling state outside of tree", state);
            return;
        }
        mStateChangeInProgress = true;
        mPreviousStateChain = mCurrentStateChain;
        mCurrentStateChain.clear();
        mCurrentStateChain.push_back(state);
        while (TState* p = mCurrentStateChain.front()->Parent())
            mCurrentStateChain.insert(mCurrentStateChain.begin(), p);

        for (int i = static_cast<int>(mPreviousStateChain.size()) - 1; i >= 0; --i) {
            TState* s = mPreviousStateChain[static_cast<size_t>(i)];
            if (std::find(mCurrentStateChain.begin(), mCurrentStateChain.end(), s) !=
                mCurrentStateChain.end())
                break;
            if (!s->gameObject()->activeSelf()) continue;
            s->StateExit();
            s->gameObject()->SetActive(false);
        }
        for (size_t i = 0; i < mCurrentStateChain.size(); ++i) {
            TState* s = mCurrentStateChain[i];
            if (!s->gameObject()->activeSelf()) {
                s->gameObject()->SetActive(true);
                s->StateEnter(mCurrentStateChain, mPreviousStateChain);
            }
            // A handler changed state itself; that nested change completed the configuration.
            if (!mStateChangeInProgress) return;
        }
        SetCurrentState(mCurrentStateChain.back());
        mStateChangeInProgress = false;
    }

    void SetDefaultState() { SetState(m_DefaultState); }

    /// True when the state sought is the given state or one of its ancestors.
    static bool ChainContainsState(const TState* lookingFor, const TState* chainEnd) {
        if (!lookingFor || !chainEnd) return false;
        for (const TState* s = chainEnd; s; s = s->Parent())
            if (s == lookingFor) return true;
        return false;
    }
    bool ChainContainsState(const TState* lookingFor) const {
        return ChainContainsState(lookingFor, CurrentState());
    }

protected:
    virtual void SetCurrentState(TState* state) { mCurrentState = state; }

    void Awake() override {
        if (!m_StateContainer) m_StateContainer = gameObject();
        mSubStates = m_StateContainer->template GetComponentsInChildren<TState>(true);
        for (TState* s : mSubStates)
            s->gameObject()->SetActive(false);
        if (m_InitPoint == BasicFSMInitPoint::Awake) Init();
    }
    void Start() override {
        if (m_InitPoint == BasicFSMInitPoint::Start) Init();
        if (m_InitPoint == BasicFSMInitPoint::AfterStart) mAfterStartRoutine = StartRoutine(AfterStart());
    }
    void OnEnable() override {
        // The after-start routine was cut off by a deactivation before it finished: start it again.
        if (m_InitPoint == BasicFSMInitPoint::AfterStart && mAfterStartRoutine && !mInited)
            mAfterStartRoutine = StartRoutine(AfterStart());
    }

    void ResetStateMachine() {
        for (TState* s : mSubStates)
            ResetStateTree(s);
    }
    void ResetStateTree(TState* state) {
        state->ResetState();
        for (TState* s : state->SubStates())
            ResetStateTree(s);
    }

private:
    Engine::Routine AfterStart() {
        co_await Engine::WaitForEndOfFrame{};
        Init();
        mAfterStartRoutine = {};
    }
    TRoot* Self() { return static_cast<TRoot*>(this); }

    StateList mSubStates;
    TState* mCurrentState = nullptr;
    StateList mCurrentStateChain;
    StateList mPreviousStateChain;
    bool mStateChangeInProgress = false;
    Engine::RoutineHandle mAfterStartRoutine;
    bool mInited = false;
};

} // namespace Corvane::Utils::BasicFSM
