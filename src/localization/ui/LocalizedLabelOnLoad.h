// Fills a rich-text label with the text of a path from each language table loaded while it shows, for
// the texts shown before the tables exist (the splash): until a table holds the path the label keeps the
// text it was built with.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <cstdint>
#include <string>

namespace Engine {
class Label;
}

namespace Ostrel::UI {

class LocalizedLabelOnLoad : public Engine::Component {
public:
    std::string m_Path;
    /// Not owned; found on the same object when not set.
    Engine::Ref<Engine::Label> m_Label;

    void Awake() override;
    void Update() override;

private:
    uint64_t mSeenVersion = 0;
};

} // namespace Ostrel::UI
