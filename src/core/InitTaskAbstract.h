// One step of the initialisation sequence, placed under the Initializer in its scene.
#pragma once
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"

namespace Corvane::Core::Init {

class InitTaskAbstract : public Engine::Component {
public:
    /// The sequence waits for this task before it starts the next one.
    bool m_WaitForTaskComplete = false;
    bool WaitForTaskComplete() const { return m_WaitForTaskComplete; }

    /// Runs the task; the result completes when it is finished.
    virtual Engine::Task<bool> Execute() = 0;
};

} // namespace Corvane::Core::Init
