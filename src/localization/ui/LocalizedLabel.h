// Fills a rich-text label with the text of a path (no format) each time the component is enabled.
#pragma once
#include "engine/render/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "localization/ui/TextTransform.h"
#include <cstdint>
#include <string>

namespace Ostrel::UI {

class LocalizedLabel : public Engine::Component {
public:
    /// The path; empty leaves the label's text alone.
    std::string m_LocalizedString;
    /// The label to fill; not owned. Found on the same object when not set.
    Engine::Ref<Engine::Label> m_Label;
    Halverd::Localization::UI::TextTransform m_TextTransform = Halverd::Localization::UI::TextTransform::None;

    /// Sets the label to Localization::Get(path, transform): empty text for a missing path,
    /// "NotInitialized" before any table exists.
    void UpdateLabel();

    void Awake() override;
    void OnEnable() override { UpdateLabel(); }

private:
    /// What the label was last given, and from what: an enable with nothing changed sets nothing.
    std::string mShown;
    std::string mShownPath;
    uint64_t mShownVersion = 0;
    Halverd::Localization::UI::TextTransform mShownTransform = Halverd::Localization::UI::TextTransform::None;
};

} // namespace Ostrel::UI
