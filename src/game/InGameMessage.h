// A short in-play message: a label whose "Animating" animation shows it while it plays.
#pragma once
#include "engine/scene/Component.h"
#include <string>

namespace Engine {
class Label;
class Animator;
} // namespace Engine

namespace Plonkett::Game {

class InGameMessage : public Engine::Component {
public:
    Engine::Label* m_Label = nullptr;

    /// Sets the (already localized) text and plays "Animating".
    void Show(const std::string& message);
    /// Plays "Idle", empties the text and hides the label.
    void Clear();

protected:
    void Awake() override;

private:
    Engine::Animator* m_Animator = nullptr;
};

} // namespace Plonkett::Game
