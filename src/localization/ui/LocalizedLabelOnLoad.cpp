/*
 * Compares the table version with the last one applied on each update, and sets the label once a
 * new version yields the path's text.
 */
#include "localization/ui/LocalizedLabelOnLoad.h"
#include "engine/render/Label.h"
#include "localization/Localization.h"

namespace Ostrel::UI {

void LocalizedLabelOnLoad::Awake() {
    if (!m_Label) m_Label = GetComponent<Engine::Label>();
}

void LocalizedLabelOnLoad::Update() {
    using Halverd::Localization::Localization;
    const uint64_t version = Localization::TextsVersion();
    Engine::Label* label = m_Label.get();
    std::string text;
    if (!label || version == mSeenVersion || !Localization::TryGet(m_Path, text)) return;
    // Recorded only after a successful lookup, so a missing path is tried again next update.
    mSeenVersion = version;
    label->SetText(std::move(text));
}

} // namespace Ostrel::UI
