/*
 * Runs the bound callbacks inside the call to Execute itself, not when its result is awaited, and
 * reports the outcome as a task.
 */
#include "core/InitializerTaskHelper.h"
#include "engine/base/Log.h"
#include <exception>

namespace Corvane::Core::Init {

namespace {
// Wraps a known value in a coroutine that never suspends.
Engine::Task<bool> Completed(bool value) {
    co_return value;
}
} // namespace

Engine::Task<bool> InitializerTaskHelper::Execute() {
    try {
        for (const auto& callback : TaskToExecute)
            if (callback) callback();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Init task failed: ") + error.what(), this);
        return Completed(false);
    }
    return Completed(true);
}

} // namespace Corvane::Core::Init
