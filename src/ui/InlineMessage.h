// A small message panel over a screen: a title, a text and a close button; shown by code, closed by
// its button or the back key. A focus scope on its object makes it modal, with the close button first.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <string>

namespace Engine {
class Label;
} // namespace Engine

namespace Plonkett::UI {

class InlineMessage : public Engine::Component {
public:
    Engine::Ref<Engine::Label> m_Title;
    Engine::Ref<Engine::Label> m_Text;

    void Show(const std::string& title, const std::string& text);
    void Evt_Close();
    bool IsShown() const;
};

} // namespace Plonkett::UI
