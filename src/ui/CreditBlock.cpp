/*
 * Fills a title label and a body label with localized text chosen by one index; setting the index,
 * enabling and a language refresh all lead to the same RefreshLabels.
 */
#include "ui/CreditBlock.h"
#include "engine/render/Label.h"
#include "localization/Localization.h"

namespace Plonkett::UI {

using Halverd::Localization::Localization;

void CreditBlock::Init(int index) {
    mBlockIndex = index;
    RefreshLabels();
}

void CreditBlock::RefreshLabels() {
    const bool none = mBlockIndex < 0;
    const std::string n = std::to_string(mBlockIndex);
    // Each label is optional and handled on its own, so a block with only a title still works.
    if (Engine::Label* title = m_TitleText.get())
        title->SetText(none ? std::string() : Localization::Get("creditblock_title_" + n));
    if (Engine::Label* content = m_ContentText.get())
        content->SetText(none ? std::string() : Localization::Get("creditblock_content_" + n));
}

} // namespace Plonkett::UI
