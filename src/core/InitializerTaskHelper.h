// An initialisation task made of callbacks bound in the scene, invoked in their order.
#pragma once
#include "core/InitTaskAbstract.h"
#include <functional>
#include <vector>

namespace Corvane::Core::Init {

class InitializerTaskHelper : public InitTaskAbstract {
public:
    std::vector<std::function<void()>> TaskToExecute;

    /// Invokes the callbacks at once; true, or false when one of them threw (the rest are skipped).
    Engine::Task<bool> Execute() override;
};

} // namespace Corvane::Core::Init
