/*
 * Multiplies a label's built font size by the current comfort scale, on enable and at each change
 * event.
 */
#include "ui/ComfortText.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "persistence/ComfortSettings.h"

namespace Plonkett::UI {

using Core::ComfortSettings;

ComfortText* ComfortText::Attach(Engine::Label* label) {
    auto* text = label->gameObject()->AddComponent<ComfortText>();
    text->m_Label = label;
    text->m_FontSize = label->m_FontSize;
    text->m_MinFontSize = label->m_MinFontSize;
    return text;
}

void ComfortText::OnEnable() {
    Engine::Ref<ComfortText> self(this);
    mChanged = ComfortSettings::OnChanged().Add([self] {
        if (ComfortText* t = self.get()) t->Apply();
    });
    Apply();
}

void ComfortText::OnDisable() {
    ComfortSettings::OnChanged().Remove(mChanged);
}

void ComfortText::Apply() {
    if (!m_Label) return;
    // Starts from the saved size, not the label's present one: 40 at a scale of 1.25 gives 50, and
    // a second Apply gives 50 again instead of 62.5.
    m_Label->m_FontSize = m_FontSize * ComfortSettings::TextScale();
    m_Label->m_MinFontSize = m_MinFontSize;
}

} // namespace Plonkett::UI
