// Shows a ring object around a selectable while it holds the keyboard or pad focus, so that the
// player always sees which button Enter or the pad's A would press.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Selectable;
} // namespace Engine

namespace Plonkett::UI {

class FocusRing : public Engine::Component {
public:
    Engine::Ref<Engine::Selectable> m_Selectable;
    Engine::Ref<Engine::GameObject> m_Ring;

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};

} // namespace Plonkett::UI
