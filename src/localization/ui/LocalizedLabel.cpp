// Refreshing a rich-text label from the language table.
#include "localization/ui/LocalizedLabel.h"
#include "localization/Localization.h"

namespace Ostrel::UI {

void LocalizedLabel::Awake() {
    if (!m_Label) m_Label = GetComponent<Engine::Label>();
}

void LocalizedLabel::UpdateLabel() {
    using Halverd::Localization::Localization;
    if (m_LocalizedString.empty() || !m_Label) return;
    const uint64_t version = Localization::TextsVersion();
    if (version == mShownVersion && m_TextTransform == mShownTransform && m_LocalizedString == mShownPath &&
        m_Label->text() == mShown)
        return;
    mShown = Localization::Get(m_LocalizedString, m_TextTransform);
    mShownPath = m_LocalizedString;
    mShownVersion = version;
    mShownTransform = m_TextTransform;
    m_Label->SetText(mShown);
}

} // namespace Ostrel::UI
