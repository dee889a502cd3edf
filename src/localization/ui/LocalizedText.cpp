// The localized and direct modes of a localized text.
#include "localization/ui/LocalizedText.h"
#include "localization/CompositeFormat.h"
#include "localization/LocalizationUtils.h"

namespace Halverd::Localization::UI {

// Keeps a label once found, and searches again on later calls while there is none.
bool LocalizedText::FindLabel() {
    if (!m_Text) m_Text = GetComponent<Engine::Label>();
    return static_cast<bool>(m_Text);
}

void LocalizedText::Awake() {
    FindLabel();
    // Code may set text directly before this runs; the check keeps that text from being
    // overwritten.
    if (!mDirectSet) UpdateText();
}

void LocalizedText::OnEnable() {
    if (m_UpdateOnEnable && !mDirectSet) UpdateText();
}

void LocalizedText::OnValidate() {
    if (!mDirectSet) UpdateText();
}

std::string LocalizedText::Text() const {
    return m_Text ? m_Text->text() : std::string();
}

void LocalizedText::SetText(std::string text) {
    if (FindLabel()) m_Text->SetText(std::move(text));
}

// Ignores the direct mode and leaves it set: an explicit call replaces direct text, yet automatic
// refreshes stay off.
void LocalizedText::UpdateText() {
    if (!FindLabel()) return;
    m_Text->SetText(LocalizedString::Resolve(m_Path, m_Format, m_TextTransform));
}

void LocalizedText::SetPathAndUpdate(std::string path) {
    mDirectSet = false;
    m_Path = std::move(path);
    UpdateText();
}

void LocalizedText::SetTextDirect(const std::string& text, TextTransform transform) {
    if (!FindLabel()) return;
    // Set only once a label exists, so a call without one leaves automatic refreshes on.
    mDirectSet = true;
    std::string shown = text;
    if (!m_Format.empty()) {
        const FormatArg arg(text);
        shown = CompositeFormat::Format(m_Format, std::span<const FormatArg>(&arg, 1));
    }
    LocalizationUtils::ApplyTransform(shown, transform);
    m_Text->SetText(std::move(shown));
}

void LocalizedText::SetTextDirect(const LocalizedString& value) {
    if (!FindLabel()) return;
    mDirectSet = true;
    // The value brings its own format and transform; the component's are not applied.
    m_Text->SetText(value.Text());
}

bool LocalizedText::IsNullOrEmpty() const {
    return !m_Text || m_Text->text().empty();
}

} // namespace Halverd::Localization::UI
