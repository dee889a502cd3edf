#include "SandboxScene.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include <fmt/format.h>

namespace Plonkett::Scenes {

namespace {

// Turns its object and reports every second of game time, so a run shows the frame loop and routines.
class Spinner : public Engine::Component {
public:
    float m_DegreesPerSecond = 90.0f;
    void Start() override { StartRoutine(Report()); }
    void Update() override { transform().Rotate(m_DegreesPerSecond * Engine::Time::deltaTime()); }

private:
    Engine::Routine Report() {
        for (int second = 1;; ++second) {
            co_await Engine::WaitForSeconds(1.0f);
            Engine::Log::Info(
                fmt::format("Sandbox: {} s, angle {:.0f}", second, transform().eulerAngles().z));
        }
    }
};

} // namespace

void BuildSandbox(Engine::Scene& scene) {
    Engine::GameObject* root = Engine::GameObject::Create("Spinner", scene);
    root->AddComponent<Spinner>()->m_DegreesPerSecond = 45.0f;
}

} // namespace Plonkett::Scenes
