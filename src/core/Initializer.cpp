/*
 * Starts the listed tasks in order and raises the completion event after the last has finished; a
 * task's true or false result is not looked at, so a failed one does not stop the boot.
 */
#include "core/Initializer.h"
#include "core/InitializerCompleteEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "util/EventManager.h"

namespace Corvane::Core::Init {

namespace {
bool sCompleted = false;
} // namespace

bool Initializer::HasCompleted() {
    return sCompleted;
}

void Initializer::ResetState() {
    sCompleted = false;
}

void Initializer::Awake() {
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Initializer::Start() {
    RunTasks();
}

Engine::Task<> Initializer::RunTasks() {
    // Copied: the tasks run while the scene may change around them.
    const std::vector<InitTaskAbstract*> tasks = m_InitTasks;
    // Keeps the tasks that were not waited for, which may overlap later ones, until the loop below
    // awaits them.
    std::vector<Engine::Task<bool>> results;
    for (InitTaskAbstract* task : tasks) {
        if (!task) continue;
        results.push_back(task->Execute());
        if (task->WaitForTaskComplete()) co_await results.back();
    }
    for (Engine::Task<bool>& result : results)
        co_await result;
    // Set before the event, so listeners that ask HasCompleted already get true.
    sCompleted = true;
    ::Utils::EventManager::Raise(InitializerCompleteEvent{});
}

} // namespace Corvane::Core::Init
