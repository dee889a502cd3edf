// Refreshing a rich-text label from the language table.
#include "localization/ui/LocalizedLabel.h"
#include "localization/Localization.h"

namespace Ostrel::UI {

void LocalizedLabel::Awake() {
    if (!m_Label) m_Label = GetComponent<Engine::Label>();
}

void LocalizedLabel::UpdateLabel() {
    if (m_LocalizedString.empty() || !m_Label) return;
    m_Label->SetText(Halverd::Localization::Localization::Get(m_LocalizedString, m_TextTransform));
}

} // namespace Ostrel::UI
