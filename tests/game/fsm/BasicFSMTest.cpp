/*
 * Drives a tree-shaped state machine through a small tree of game objects whose states write their
 * enter, exit and reset callbacks into a shared log. Build makes the tree, and with the Awake init
 * point the default state is already entered when it returns. The tests then compare the log, the
 * set of active objects and the root's current and previous chains. Tests that look at one
 * transition clear the log after Build, because initialisation writes to it too.
 */
#include "fsm/BasicFSM.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Corvane::Utils::BasicFSM;
using Strings = std::vector<std::string>;

namespace {

// The states come from AddComponent and so cannot be handed the log; SetUp must point this at the
// fixture's vector before Build runs.
Strings* gLog = nullptr;

class LoggedState : public BasicFSMState {
public:
    std::function<void()> onEnter;
    void StateEnter(const StateList& d, const StateList& o) override {
        BasicFSMState::StateEnter(d, o);
        gLog->push_back("enter " + gameObject()->name());
        if (onEnter) onEnter();
    }
    void StateExit() override {
        BasicFSMState::StateExit();
        gLog->push_back("exit " + gameObject()->name());
    }
    void ResetState() override {
        BasicFSMState::ResetState();
        gLog->push_back("reset " + gameObject()->name());
    }
};

// root ─┬─ A ─┬─ A1
//       │     └─ A2 ── A2x
//       └─ B ─── B1
class Machine : public Testing::EngineTest {
protected:
    Strings log;
    BasicFSMRoot* root = nullptr;
    std::map<std::string, LoggedState*> s;

    void SetUp() override { gLog = &log; }
    // The unload happens while the log member still exists, because a state callback fired by it
    // writes through gLog.
    void TearDown() override { runtime.scenes().UnloadEverything(); }

    // The states must exist before the default is looked up, and both root fields are set before
    // the scope closes, since an Awake init reads them then. A name outside the six would insert a
    // null entry into the map.
    void Build(const char* defaultState, BasicFSMInitPoint init = BasicFSMInitPoint::Awake) {
        BuildScope scope;
        GameObject* r = GameObject::Create("root");
        root = r->AddComponent<BasicFSMRoot>();
        auto state = [&](const char* name, GameObject* parent) {
            GameObject* g = GameObject::Create(name, parent);
            s[name] = g->AddComponent<LoggedState>();
            return g;
        };
        GameObject* a = state("A", r);
        state("A1", a);
        state("A2x", state("A2", a));
        state("B1", state("B", r));
        root->m_InitPoint = init;
        root->m_DefaultState = defaultState ? s[defaultState] : nullptr;
    }
    // Lists the objects whose own active flag is on, whatever their parents' flags. The map yields
    // its keys sorted, so expected lists are alphabetical.
    Strings Active() {
        Strings out;
        for (auto& [name, st] : s)
            if (st->gameObject()->activeSelf()) out.push_back(name);
        return out;
    }
};

} // namespace

TEST_F(Machine, AwakeInitEntersADeepDefaultOutermostFirst) {
    Build("A2");
    Strings enters;
    for (auto& l : log)
        if (l.rfind("enter", 0) == 0) enters.push_back(l);
    EXPECT_EQ(enters, (Strings{"enter A", "enter A2"}));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.rfind("reset", 0) == 0; }), 6);
    EXPECT_EQ(Active(), (Strings{"A", "A2"}));
    EXPECT_EQ(root->CurrentState(), s["A2"]);
    EXPECT_EQ(root->CurrentStateChain(), (std::vector<BasicFSMState*>{s["A"], s["A2"]}));
    EXPECT_EQ(root->SubStates(), (std::vector<BasicFSMState*>{s["A"], s["B"]}));
}

TEST_F(Machine, ChangingAcrossBranchesExitsDeepestFirstAndEntersOutermostFirst) {
    Build("A1");
    log.clear();
    root->SetState(s["B1"]);
    // The chains A, A1 and B, B1 share no state, so the whole old chain is left before the new one
    // is entered.
    EXPECT_EQ(log, (Strings{"exit A1", "exit A", "enter B", "enter B1"}));
    EXPECT_EQ(Active(), (Strings{"B", "B1"}));
    EXPECT_EQ(root->PreviousState(), s["A1"]);
}

TEST_F(Machine, SiblingChangeLeavesTheParentAlone) {
    Build("A1");
    log.clear();
    s["A2x"]->SetAsState();
    // A is in both chains, so it gets neither an exit nor an enter.
    EXPECT_EQ(log, (Strings{"exit A1", "enter A2", "enter A2x"}));
    log.clear();
    root->SetState(s["A1"]);
    EXPECT_EQ(log, (Strings{"exit A2x", "exit A2", "enter A1"}));
}

TEST_F(Machine, SettingTheCurrentStateOnlyCopiesTheChain) {
    Build("B1");
    log.clear();
    root->SetState(s["B1"]);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(root->PreviousState(), s["B1"]);
}

TEST_F(Machine, NestedChangeFromAnEnterHandlerWins) {
    Build("A1");
    // The change to B1 leaves A1 and A, then enters B, whose handler asks for A2; that nested
    // change completes and the rest of the outer one is dropped.
    s["B"]->onEnter = [&] { root->SetState(s["A2"]); };
    log.clear();
    root->SetState(s["B1"]);
    EXPECT_EQ(root->CurrentState(), s["A2"]);
    EXPECT_EQ(Active(), (Strings{"A", "A2"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter B1"), 0) << "the outer target is never entered";
}

TEST_F(Machine, EnterHandlersStillSeeThePreviousCurrentState) {
    Build("A1");
    BasicFSMState* seen = nullptr;
    s["B1"]->onEnter = [&] { seen = root->CurrentState(); };
    root->SetState(s["B1"]);
    // The current state is replaced after the enter callbacks have run, so the handler still reads
    // A1.
    EXPECT_EQ(seen, s["A1"]);
    EXPECT_EQ(root->CurrentState(), s["B1"]);
}

TEST_F(Machine, ErrorsLeaveTheConfigurationUnchanged) {
    Build("A1");
    // The second Build overwrites the map, so the first tree's states are kept here; s["B"] below
    // then belongs to the other machine.
    std::map<std::string, LoggedState*> mine = s;
    BasicFSMRoot* first = root;
    Build("B1"); // a second machine
    LogCapture capture;
    first->SetState(s["B"]);
    first->SetState(nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Calling state outside of tree"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Trying to enter a null state"), 1);
    EXPECT_EQ(first->CurrentState(), mine["A1"]);
    EXPECT_TRUE(first->PreviousStateChain().empty());
}

TEST_F(Machine, ChainContainsStateForSelfAndAncestorsOnly) {
    Build("A2x");
    EXPECT_TRUE(BasicFSMRoot::ChainContainsState(s["A2x"], s["A2x"]));
    EXPECT_TRUE(BasicFSMRoot::ChainContainsState(s["A"], s["A2x"]));
    EXPECT_FALSE(BasicFSMRoot::ChainContainsState(s["A2x"], s["A"]));
    EXPECT_FALSE(BasicFSMRoot::ChainContainsState(nullptr, s["A"]));
    EXPECT_FALSE(BasicFSMRoot::ChainContainsState(s["A"], nullptr));
    EXPECT_TRUE(root->ChainContainsState(s["A2"]));
    EXPECT_FALSE(root->ChainContainsState(s["B"]));
}

TEST_F(Machine, AfterStartInitWaitsForTheEndOfTheFrameAndSurvivesADeactivation) {
    Build("B1", BasicFSMInitPoint::AfterStart);
    EXPECT_FALSE(root->inited());
    // Deactivate right after Start (in Update) so the end-of-frame routine is cut off.
    struct Killer : Component {
        GameObject* target = nullptr;
        void Update() override {
            if (target) target->SetActive(false);
            target = nullptr;
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = root->gameObject();
    Step(2);
    EXPECT_FALSE(root->inited());
    root->gameObject()->SetActive(true);
    // Reactivating does not initialise at once; the wait for the end of a frame starts over, and
    // the next Step completes it.
    EXPECT_FALSE(root->inited());
    Step();
    EXPECT_TRUE(root->inited());
    EXPECT_EQ(root->CurrentState(), s["B1"]);
}

TEST_F(Machine, ManualInitWaitsForTheOwner) {
    Build("A1", BasicFSMInitPoint::Manual);
    Step(3);
    EXPECT_EQ(root->CurrentState(), nullptr);
    EXPECT_TRUE(Active().empty());
    root->Init();
    root->Init();
    EXPECT_EQ(root->CurrentState(), s["A1"]);
}
