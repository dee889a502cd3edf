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
    const bool stale =
        version != mShownVersion || m_TextTransform != mShownTransform || m_LocalizedString != mShownPath;
    if (stale) {
        // Untransformed texts are copied into the kept string, so a label shown again takes no memory.
        if (m_TextTransform != Halverd::Localization::UI::TextTransform::None ||
            !Localization::TryGet(m_LocalizedString, mShown))
            mShown = Localization::Get(m_LocalizedString, m_TextTransform);
        mShownPath = m_LocalizedString;
        mShownVersion = version;
        mShownTransform = m_TextTransform;
    }
    if (stale || m_Label->text() != mShown) m_Label->SetText(mShown);
}

} // namespace Ostrel::UI
