// Sets its label at the size the comfort choice "larger text" asks for: the size it was built with, or
// that much larger, and again whenever the choice changes. The smallest size a long text may shrink to
// stays that of the normal size, so a text that no longer fits its box at the larger size still fits.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Plonkett::UI {

class ComfortText : public Engine::Component {
public:
    /// Puts the component on the label's object with the label's current sizes as the normal ones.
    static ComfortText* Attach(Engine::Label* label);

    Engine::Label* m_Label = nullptr;
    float m_FontSize = 0.0f;
    float m_MinFontSize = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    Engine::EventToken mChanged = 0;
};

} // namespace Plonkett::UI
