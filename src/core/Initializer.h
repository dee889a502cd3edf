// Runs the initialisation tasks listed in its scene in order, waiting for those that ask for it, and
// announces InitializerCompleteEvent on the event bus when all have finished. Its object survives
// every later scene change.
#pragma once
#include "core/InitTaskAbstract.h"
#include "engine/scene/Component.h"
#include <vector>

namespace Corvane::Core::Init {

class Initializer : public Engine::Component {
public:
    /// In order; empty entries are skipped.
    std::vector<InitTaskAbstract*> m_InitTasks;

    /// An Initializer has raised its completion event in this process.
    static bool HasCompleted();
    /// Forgets that, for a fresh process state in tests.
    static void ResetState();

    void Awake() override;
    void Start() override;

private:
    Engine::Task<> RunTasks();
};

} // namespace Corvane::Core::Init
