// A state of a hierarchical state machine: a component on the scene object that is the state. The
// state is part of the current configuration exactly while its object is active.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include <vector>

namespace Corvane::Utils::BasicFSM {

template <typename TRoot, typename TState> class BasicFSMStateAbstract : public Engine::Component {
public:
    using StateList = std::vector<TState*>;
    /// Arguments: the root's live current chain (destination) and previous chain (origin).
    using BasicFSMStateEnterDel = Engine::Event<const StateList&, const StateList&>;

    Engine::Event<> OnStateReset;
    Engine::Event<> OnStateExit;
    BasicFSMStateEnterDel OnStateEnter;

    /// Node whose direct children are this state's sub-states; null means the state's own node.
    Engine::GameObject* m_StateContainer = nullptr;

    TRoot* Root() const { return mRoot; }
    TState* Parent() const { return mParent; }
    const StateList& SubStates() const { return mSubStates; }

    /// Links the state into its machine and, recursively, its direct sub-states (in reverse scene order).
    virtual void InitState(TRoot* root, TState* parent) {
        mRoot = root;
        mParent = parent;
        if (!m_StateContainer) m_StateContainer = gameObject();
        StateList found = m_StateContainer->template GetComponentsInChildren<TState>(true);
        mSubStates.clear();
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            TState* s = *it;
            if (s->gameObject()->parent() != m_StateContainer) continue;
            mSubStates.push_back(s);
            s->gameObject()->SetActive(false);
            s->InitState(root, Self());
        }
    }
    virtual void ResetState() {
        if (!OnStateReset.Empty()) OnStateReset.Invoke();
    }
    virtual void StateExit() {
        if (!OnStateExit.Empty()) OnStateExit.Invoke();
    }
    virtual void StateEnter(const StateList& destination, const StateList& origin) {
        if (!OnStateEnter.Empty()) OnStateEnter.Invoke(destination, origin);
    }
    /// Makes this state the current one.
    void SetAsState() { mRoot->SetState(Self()); }

protected:
    void OnDestroy() override {
        OnStateReset.Clear();
        OnStateExit.Clear();
        OnStateEnter.Clear();
    }

private:
    TState* Self() { return static_cast<TState*>(this); }
    TRoot* mRoot = nullptr;
    TState* mParent = nullptr;
    StateList mSubStates;
};

} // namespace Corvane::Utils::BasicFSM
